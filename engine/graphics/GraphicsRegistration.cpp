/*
 * Registers the graphics components with TypeRegistry, then offers FieldDecoders the value types
 * that those registrations do not bring in.
 */
#include "engine/graphics/GraphicsRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Gradient.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"

namespace engine {

void RegisterGraphicsTypes() {
    TypeRegistry::Register<MeshFilter>();
    TypeRegistry::Register<MeshRenderer>();
    TypeRegistry::Register<LineRenderer>();
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<Light>();
    TypeRegistry::Register<ParticleSystem>();
    // value types no graphics component holds as a field
    FieldDecoders::Offer<std::shared_ptr<const Mesh>>();
    FieldDecoders::Offer<PrimitiveType>();
    // Only the key types are offered here: Gradient itself is the type of a field that
    // LineRenderer describes, while its keys are not.
    FieldDecoders::Offer<GradientColorKey>();
    FieldDecoders::Offer<GradientAlphaKey>();
}

}  // namespace engine
