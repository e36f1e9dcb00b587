/*
 * Hands out one lasting random id per data directory, agreed on between processes. Get returns
 * what ReadId finds if it is valid; otherwise it writes a new id to a temporary file and moves
 * that under the final name. The ReadOutcome decides how: a missing file is published with link,
 * which cannot overwrite, while an unreadable one is replaced with rename, which can. Failures on
 * the way are logged, and the caller still receives an id.
 */
#include "engine/data/DeviceId.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/Uuid.h"

namespace engine {
namespace {

constexpr const char* kCategory = "data";
// Far more than an id with a newline; a bigger file is not ours.
constexpr std::streamsize kMaxFileBytes = 256;

enum class ReadOutcome { Missing, Valid, Unreadable };

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::string id;
    std::string problem;
};

ReadResult ReadId(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and comes out
    // Unreadable, not Missing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {ReadOutcome::Unreadable, {}, "cannot open it"};
    std::string content(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
    // Reads at most 257 bytes. Hitting the end early sets failbit and eofbit but not badbit, so a
    // short file passes the bad() test below.
    in.read(content.data(), kMaxFileBytes + 1);
    content.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return {ReadOutcome::Unreadable, {}, "read failed"};

    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto first = std::find_if(content.begin(), content.end(), notSpace);
    // base() gives the position just past the last non-space: for "ab \n", first is 0 and last is
    // 2. In blank content first is the end and last the beginning, hence the comparison below.
    auto last = std::find_if(content.rbegin(), content.rend(), notSpace).base();
    std::string id = first < last ? std::string(first, last) : std::string();
    if (!Uuid::IsCanonical(id)) return {ReadOutcome::Unreadable, {}, "content is not an id"};
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return {ReadOutcome::Valid, id, {}};
}

// Writes `id` to a new file next to `file` and syncs it, so the id is never seen half
// written. Returns the temporary path, or nullopt (with `problem`) on failure.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& file, const std::string& id,
                                                    std::string& problem) {
    // Staying in the same directory keeps both names on one filesystem, as link and rename
    // require; the process id keeps processes from sharing a temporary.
    std::filesystem::path temp = file;
    temp += Str(".tmp-", getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = Str("cannot create ", temp.string(), ": ", std::strerror(errno));
        return std::nullopt;
    }
    std::string content = id + "\n";
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    // The calls stand to the left of && so that fsync and close run even after a failed write;
    // swapped, a failure would leave the descriptor open.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        problem = Str("cannot write ", temp.string(), ": ", std::strerror(errno));
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

}  // namespace

std::string DeviceId::Get(const std::filesystem::path& dataDir) {
    std::filesystem::path file = dataDir / kFileName;
    ReadResult existing = ReadId(file);
    if (existing.outcome == ReadOutcome::Valid) return existing.id;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string id = Uuid::NewV4();
    std::string problem;
    std::optional<std::filesystem::path> temp = WriteTemporary(file, id, problem);
    if (!temp) {
        Log::Error(Str("device id: ", problem, "; using an id that will not be kept"), kCategory);
        return id;
    }

    if (existing.outcome == ReadOutcome::Missing) {
        // link() publishes the file only if no other process got there first; the
        // loser adopts the winner's id, so every caller sees the same one.
        int rc = ::link(temp->c_str(), file.c_str());
        // Saved at once because the unlink below may overwrite errno.
        int linkErrno = errno;
        ::unlink(temp->c_str());
        if (rc == 0) return id;
        if (linkErrno == EEXIST) {
            ReadResult winner = ReadId(file);
            if (winner.outcome == ReadOutcome::Valid) return winner.id;
            existing = winner;
        } else {
            Log::Error(Str("device id: cannot create ", file.string(), ": ", std::strerror(linkErrno),
                           "; using an id that will not be kept"),
                       kCategory);
            return id;
        }
        // The first temporary is already unlinked, so the rename below needs another, holding the
        // same id.
        temp = WriteTemporary(file, id, problem);
        if (!temp) {
            Log::Error(Str("device id: ", problem, "; using an id that will not be kept"), kCategory);
            return id;
        }
    }

    Log::Error(Str("device id: ", file.string(), " is unreadable (", existing.problem,
                   "); replacing it with a new id"),
               kCategory);
    std::filesystem::rename(*temp, file, ec);
    if (ec) {
        // Copied first because the remove below reuses `ec`.
        std::string reason = ec.message();
        std::filesystem::remove(*temp, ec);
        Log::Error(Str("device id: cannot replace ", file.string(), ": ", reason,
                       "; using an id that will not be kept"),
                   kCategory);
    }
    return id;
}

}  // namespace engine
