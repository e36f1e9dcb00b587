#pragma once

#include <string>

#include "nexari/AnalyticsRecords.h"

namespace nexari {
class JsonWriter;
}

namespace nexari::analytics {

// Writes each record as one JSON object: every member, in declaration order, under its
// declared name; null texts and records as null.
void Write(JsonWriter& out, const TenjinData& data);
void Write(JsonWriter& out, const AdData& data);
void Write(JsonWriter& out, const GameData& data);
void Write(JsonWriter& out, const SessionData& data);
void Write(JsonWriter& out, const AppData& data);

// The record as JSON text: compact (the posted form) or indented by two blanks.
std::string ToJson(const AppData& data, bool indented = false);
std::string ToJson(const SessionData& data, bool indented = false);

}  // namespace nexari::analytics
