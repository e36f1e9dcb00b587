/*
 * Draws a collected frame with OpenGL 3.3: for each camera the lit meshes and then the lines and
 * particles, and after the last camera the 2D interface through Dear ImGui draw lists. GlRenderer
 * owns the window and drives the order, while its nested Gl struct holds the GL objects, the mesh
 * and texture caches and the scratch vectors reused between frames. Create must open the window
 * before Gl::Init, because GL calls need a current context. The passes hand GL state to one
 * another: RenderFrame sets depth, culling and blending for each camera, and the passes put back
 * what the next one relies on.
 */
#include "engine/render_gl/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture.h"

namespace engine {
namespace {

// The font atlas is rasterised once at this size and other sizes are scaled from it: 24-pixel text
// is drawn at a scale of 0.5.
constexpr float kFontBakePixels = 48;
// Bounding-sphere radii on screen, in pixels, above which a round built-in shape keeps its
// full (resp. middle) detail.
constexpr float kFullDetailPixels = 48;
constexpr float kMidDetailPixels = 16;

// Locations 0 to 2 advance per vertex and come from the mesh's own buffer; 3 to 11 advance per
// instance and come from the shared instance buffer. A matrix attribute can't be one vec4, so the
// model matrix arrives as four columns and the normal matrix as three. The numbers must agree with
// MeshFor and InstanceAttributes.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vEmission = iEmission.rgb;
}
)";

// Built twice, with and without TEXTURED defined after the version line: a branch on a
// uniform still costs the software rasteriser on every pixel.
const char* const kMeshFragment = R"(in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    outColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse) + vEmission, base.a);
}
)";

// Positions arrive already in world space, since DrawUnlit builds the quads on the CPU, so there
// is no model matrix here.
const char* const kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

// With uRound set, r is 0 at the quad's centre and 1 at the middle of an edge, so the corners (r
// about 1.41) are discarded. Alpha is full up to r = 0.6 and then fades: at r = 0.8 smoothstep
// gives 0.5, which halves it.
const char* const kUnlitFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform bool uRound;
out vec4 outColor;
void main() {
    float alpha = 1.0;
    if (uRound) {
        float r = length(vUv - vec2(0.5)) * 2.0;
        if (r > 1.0) discard;
        alpha = 1.0 - smoothstep(0.6, 1.0, r);
    }
    outColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Takes ImGui's pixel coordinates, with y running down; the flip to GL's upward axis lies in the
// projection that RenderDrawData builds.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// One shader serves glyphs, sprites and solid shapes, because solid shapes sample a white texel of
// the font atlas and so keep their vertex colour.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv); }
)";

// Returns 0 on failure with the reason in error, and leaves error alone on success. The log is cut
// at 1023 characters to fit the buffer.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = Str("shader does not compile: ", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Program(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Once linked, the program no longer needs the shader objects. Deleting them while attached
    // only marks them, and GL frees them together with the program, so both the success and the
    // failure path below are covered.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = Str("shader program does not link: ", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Rows bottom-first, as GL's texture coordinates run (v = 0 at the bottom).
GLuint UploadTexture(const Texture& texture) {
    const int w = texture.width(), h = texture.height();
    std::vector<uint8_t> flipped(static_cast<size_t>(w) * h * 4);
    auto pixels = texture.pixels();
    // Row y is copied from row h - 1 - y: with h = 3, row 0 comes from row 2. Width and height
    // must be above zero for the indexing to be valid, which TextureFor checks before calling.
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * w * 4], &pixels[static_cast<size_t>(h - 1 - y) * w * 4],
                    static_cast<size_t>(w) * 4);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // GL's default minifying filter expects mipmaps, and none are uploaded, so without a plain
    // filter here the texture would count as incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    return id;
}

// Channels are clamped before they are packed into bytes, so an over-bright 1.5 becomes 255 rather
// than wrapping.
ImU32 ToImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(mathf::Clamp01(c.r), mathf::Clamp01(c.g), mathf::Clamp01(c.b), mathf::Clamp01(c.a)));
}

// Per-instance data of the mesh pass, laid out as the vertex shader reads it.
struct Instance {
    float model[16];
    float normal[9];
    float color[4];
    float emission[4];
};
// 16 + 9 + 4 + 4 floats make 33, or 132 bytes. Padding would shift the fields away from the
// offsets that InstanceAttributes counts in floats.
static_assert(sizeof(Instance) == 33 * sizeof(float));

// One draw of the mesh pass: a visible mesh renderer and where it sorts.
struct MeshItem {
    // Points into the frame's mesh list or into roundShapes, and texture below views the frame's
    // own string, so neither may change while the items are in use.
    const std::shared_ptr<const Mesh>* mesh;  // the renderer's own, or a coarser built-in shape
    std::string_view texture;
    bool blended;   // see-through colour or a texture (which may have alpha)
    bool mirrored;  // a negative scale turns the triangles' winding
    float depth;    // along the camera's view, for front-to-back order
    // Position in the frame's mesh list; it leads back to the full draw data and breaks ties in
    // the sort.
    uint32_t index;
};

// Lines and particles share this layout and one buffer. The uv only matters to particles, whose
// shader branch turns it into a distance from the centre.
struct UnlitVertex {
    float position[3];
    float color[4];
    float uv[2];
};

}  // namespace

// Owns the GL names and the ImGui context, so the GL context must be current from Init through to
// the destructor.
struct GlRenderer::Gl {
    // Cached GPU copy of one mesh. The weak pointer lets the mesh die while its buffers are still
    // cached, and shows later that it has. The struct is a plain bundle of names with no
    // destructor, so whoever drops an entry must call Release first.
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };

    // the mesh pass's program, untextured ([0]) and textured ([1])
    struct MeshProgram {
        GLuint program = 0;
        GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, texture = -1;
    };
    // Indexed by whether a texture is really available, not by whether the draw names one.
    std::array<MeshProgram, 2> meshPrograms;
    GLuint unlitProgram = 0, uiProgram = 0;
    GLint unlitViewProjection = -1, unlitRound = -1;
    GLint uiProjection = -1, uiTexture = -1;
    GLuint instanceBuffer = 0;
    GLuint unlitVao = 0, unlitBuffer = 0;
    GLuint uiVao = 0, uiVertices = 0, uiIndices = 0;
    GLuint fontTexture = 0, whiteTexture = 0;
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;
    // Keyed by address, which can be reused after a mesh dies; MeshFor checks the weak pointer
    // before trusting a hit.
    std::map<const Mesh*, GpuMesh> meshes;
    std::map<std::string, GLuint, std::less<>> textures;  // 0: failed to load (reported once)
    // This and the vectors items and unlit are scratch space refilled for each camera; keeping
    // them as members saves allocating again every time.
    std::vector<Instance> instances;
    std::vector<MeshItem> items;
    // the built-in round shapes at each detail level, level 0 being the one renderers hold
    using DetailLevels = std::array<std::shared_ptr<const Mesh>, Mesh::kPrimitiveDetailLevels>;
    // DetailFor recognises a shape by comparing its pointer with level 0, so a mesh with the same
    // geometry but another address stays at full detail. The shared pointers also keep these
    // meshes alive, so the periodic clean-up in RenderFrame doesn't drop their buffers.
    std::vector<DetailLevels> roundShapes = [] {
        std::vector<DetailLevels> all;
        for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
            DetailLevels& levels = all.emplace_back();
            for (int level = 0; level < Mesh::kPrimitiveDetailLevels; ++level)
                levels[static_cast<size_t>(level)] = Mesh::Primitive(type, level);
        }
        return all;
    }();
    std::vector<UnlitVertex> unlit;
    int64_t framesDrawn = 0;

    // Also runs after a failed Init, when some names are still 0. GL ignores 0 when deleting, so
    // only the ImGui context needs a check.
    ~Gl() {
        for (auto& [key, m] : meshes) Release(m);
        for (auto& [name, id] : textures)
            if (id) glDeleteTextures(1, &id);
        GLuint buffers[] = {instanceBuffer, unlitBuffer, uiVertices, uiIndices};
        glDeleteBuffers(4, buffers);
        GLuint arrays[] = {unlitVao, uiVao};
        glDeleteVertexArrays(2, arrays);
        GLuint tex[] = {fontTexture, whiteTexture};
        glDeleteTextures(2, tex);
        for (const MeshProgram& m : meshPrograms) glDeleteProgram(m.program);
        glDeleteProgram(unlitProgram);
        glDeleteProgram(uiProgram);
        if (imgui) ImGui::DestroyContext(imgui);
    }

    // Leaves the old names in the struct, so the entry must be erased or discarded right
    // afterwards.
    static void Release(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }

    // On failure returns false with error set and leaves whatever was already created for the
    // destructor to delete.
    bool Init(std::string& error) {
        for (size_t textured = 0; textured < meshPrograms.size(); ++textured) {
            // GLSL wants the version directive ahead of other code, so the define can't simply be
            // put in front of a complete source; the shader text is stored without its version
            // line and assembled here.
            const std::string fragment =
                std::string("#version 330 core\n") + (textured ? "#define TEXTURED 1\n" : "") + kMeshFragment;
            MeshProgram& m = meshPrograms[textured];
            m.program = Program(kMeshVertex, fragment.c_str(), error);
            if (!m.program) return false;
            m.viewProjection = glGetUniformLocation(m.program, "uViewProjection");
            m.lightDirection = glGetUniformLocation(m.program, "uLightDirection");
            m.lightColor = glGetUniformLocation(m.program, "uLightColor");
            m.ambient = glGetUniformLocation(m.program, "uAmbient");
            // The untextured build doesn't use uTexture, so its location may be -1. DrawMeshes
            // sets it all the same, since GL silently ignores writes to location -1.
            m.texture = glGetUniformLocation(m.program, "uTexture");
        }
        unlitProgram = Program(kUnlitVertex, kUnlitFragment, error);
        // Skipped when the unlit program failed, so the first error is kept and the single check
        // below covers both programs.
        uiProgram = unlitProgram ? Program(kUiVertex, kUiFragment, error) : 0;
        if (!uiProgram) return false;
        unlitViewProjection = glGetUniformLocation(unlitProgram, "uViewProjection");
        unlitRound = glGetUniformLocation(unlitProgram, "uRound");
        uiProjection = glGetUniformLocation(uiProgram, "uProjection");
        uiTexture = glGetUniformLocation(uiProgram, "uTexture");

        // Has to exist before the first MeshFor call, which binds it while setting up a vertex
        // array. Its storage is allocated in DrawMeshes.
        glGenBuffers(1, &instanceBuffer);

        glGenVertexArrays(1, &unlitVao);
        glGenBuffers(1, &unlitBuffer);
        // The vertex array records the attribute layout and the buffer each attribute reads.
        // DrawUnlit therefore only binds it and refills the same buffer.
        glBindVertexArray(unlitVao);
        glBindBuffer(GL_ARRAY_BUFFER, unlitBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex),
                              reinterpret_cast<void*>(offsetof(UnlitVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex),
                              reinterpret_cast<void*>(offsetof(UnlitVertex, color)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex),
                              reinterpret_cast<void*>(offsetof(UnlitVertex, uv)));

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVertices);
        glGenBuffers(1, &uiIndices);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
        // The index buffer binding is stored in the bound vertex array, unlike the array buffer
        // binding, so uiVao must be bound at this point.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
        glEnableVertexAttribArray(2);
        // Colours are four packed bytes; the normalise flag turns 0..255 into 0..1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
        glBindVertexArray(0);

        // A single white texel, bound by DrawMeshes when a draw has no usable texture.
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

        IMGUI_CHECKVERSION();
        imgui = ImGui::CreateContext();
        ImGui::SetCurrentContext(imgui);
        ImGuiIO& io = ImGui::GetIO();
        // By default ImGui saves window settings to a file in the working directory; null names
        // switch that and its log file off.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // Tells ImGui that vertex offsets are honoured, so a draw list with 16-bit indices may
        // grow past 65,536 vertices. RenderDrawData keeps the promise by passing VtxOffset as the
        // base vertex.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        font = io.Fonts->AddFontFromFileTTF(TVR_UI_FONT, kFontBakePixels);
        if (!font) {
            error = Str("cannot load the UI font ", TVR_UI_FONT);
            return false;
        }
        unsigned char* pixels = nullptr;
        int fw = 0, fh = 0;
        // Builds the atlas, so fonts must have been added before it. The pixels belong to the
        // atlas and are not freed here.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &fw, &fh);
        glGenTextures(1, &fontTexture);
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fw, fh, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // The GL name travels through ImGui as an opaque texture id, and RenderDrawData casts it
        // back. Draw commands that push no texture of their own use this one.
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture)));
        return true;
    }

    // Finds or creates the GPU copy of a mesh. A hit counts only if the weak pointer still leads
    // to the same object, otherwise the stale buffers are released and rebuilt. Contents are
    // uploaded once, so later changes to the same mesh object would not show. The returned pointer
    // stays valid until the entry is erased, as map nodes don't move.
    GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh) {
        auto it = meshes.find(mesh.get());
        if (it != meshes.end()) {
            if (it->second.source.lock() == mesh) return &it->second;
            Release(it->second);  // another mesh now lives at that address
            meshes.erase(it);
        }
        GpuMesh m;
        m.source = mesh;
        const size_t n = mesh->vertices.size();
        // Eight floats per vertex: position, normal, uv. The zero fill stands in for normals or
        // uvs when those arrays are shorter than the vertex array.
        std::vector<float> data(n * 8, 0.f);
        for (size_t i = 0; i < n; ++i) {
            float* v = &data[i * 8];
            v[0] = mesh->vertices[i].x, v[1] = mesh->vertices[i].y, v[2] = mesh->vertices[i].z;
            if (i < mesh->normals.size())
                v[3] = mesh->normals[i].x, v[4] = mesh->normals[i].y, v[5] = mesh->normals[i].z;
            if (i < mesh->uv.size()) v[6] = mesh->uv[i].x, v[7] = mesh->uv[i].y;
        }
        std::vector<uint32_t> indices;
        indices.reserve(mesh->triangles.size());
        for (uint32_t index : mesh->triangles)
            if (index < n) indices.push_back(index);
        // Integer division cuts the list to whole triangles: 8 remaining indices leave 6.
        indices.resize(indices.size() / 3 * 3);
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<void*>(6 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        // the per-instance attributes come from the shared instance buffer
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Divisor 1 makes locations 3 to 11 step once per instance instead of once per vertex.
        // Their pointers are still unset here, so InstanceAttributes must run before the first
        // draw.
        for (GLuint a = 3; a <= 11; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        // Zero for a mesh without usable triangles. It is cached all the same, and DrawMeshes
        // skips it.
        m.indexCount = static_cast<GLsizei>(indices.size());
        return &meshes.emplace(mesh.get(), m).first->second;
    }

    // Points the instance attributes of the bound VAO at instance `first` of the buffer.
    static void InstanceAttributes(size_t first) {
        // GL 3.3 has no draw call with a base instance, so a batch starting inside the buffer
        // moves the attribute pointers instead. For first = 2 the base is 264 bytes, and the
        // colour at float 25 sits at 264 + 100 = 364.
        const size_t base = first * sizeof(Instance);
        auto at = [&](size_t floats) { return reinterpret_cast<void*>(base + floats * sizeof(float)); };
        const GLsizei stride = sizeof(Instance);
        for (GLuint i = 0; i < 4; ++i) glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, at(i * 4));
        for (GLuint i = 0; i < 3; ++i)
            glVertexAttribPointer(7 + i, 3, GL_FLOAT, GL_FALSE, stride, at(16 + i * 3));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(25));
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(29));
    }

    // Loads a texture on first use and caches the result under its name, failures included. A
    // missing file thus costs one load and one warning, not one per frame, but it isn't tried
    // again. Uploading binds the new texture, so callers bind what they need after this call.
    GLuint TextureFor(const std::string& name) {
        auto it = textures.find(name);
        if (it != textures.end()) return it->second;
        std::string error;
        std::shared_ptr<const Texture> texture = Resources::TryLoad<Texture>(name, error);
        GLuint id = 0;
        if (texture && texture->width() > 0 && texture->height() > 0) {
            id = UploadTexture(*texture);
        } else {
            Log::Warning(Str("GlRenderer: texture \"", name, "\" not drawn: ", error), "render");
        }
        textures.emplace(name, id);
        return id;
    }

    // False when the mesh's bounds lie wholly outside one plane of the clip volume.
    static bool InView(const Mesh& mesh, const Matrix4& modelViewProjection) {
        // Works on the centre and half-axes rather than eight corners, without dividing by w, so
        // boxes reaching behind the camera need no special case.
        const Bounds& b = mesh.bounds();
        const glm::vec4 centre = modelViewProjection * glm::vec4(b.center, 1.f);
        // the box's half-axes in clip space
        const glm::vec4 half[3] = {modelViewProjection[0] * b.extents.x, modelViewProjection[1] * b.extents.y,
                                   modelViewProjection[2] * b.extents.z};
        for (int axis = 0; axis < 3; ++axis) {
            // every corner beyond w - c >= 0 or beyond w + c >= 0: the box is out
            for (const float sign : {1.f, -1.f}) {
                // Reach is the most that the box can add to the centre's distance from the plane.
                // With centre w = 10, x = 13 and a reach of 2, the right plane gives 10 - 13 + 2 =
                // -1 and the box is out; with x = 11 it gives 1 and the box stays. A NaN fails the
                // comparison, so such a mesh is kept.
                float reach = 0;
                for (const glm::vec4& h : half) reach += std::abs(h.w - sign * h[axis]);
                if (centre.w - sign * centre[axis] + reach < 0) return false;
            }
        }
        return true;
    }

    // A built-in round shape small on screen is drawn with fewer segments: its vertices and
    // tiny triangles are most of what the rasteriser's setup costs, and at that size a
    // coarser outline differs from the full one by less than a pixel.
    const std::shared_ptr<const Mesh>& DetailFor(const MeshDraw& d, const glm::vec4& clipCentre,
                                                 float pixelsPerUnit) {
        for (const DetailLevels& levels : roundShapes) {
            if (d.mesh != levels[0]) continue;
            // the bounding sphere's radius in pixels, from its world size and clip depth
            const float scale = std::max({glm::length(Vector3(d.model[0])), glm::length(Vector3(d.model[1])),
                                          glm::length(Vector3(d.model[2]))});
            // With pixelsPerUnit = 935, a world radius of 1 at clip w = 10 gives 93.5 pixels and
            // level 0; w = 40 gives 23.4 and level 1; w = 80 gives 11.7 and level 2. The lower
            // bound on w avoids dividing by zero for a shape centred on the camera plane.
            const float radius = glm::length(d.mesh->bounds().extents) * scale * pixelsPerUnit /
                                 std::max(std::abs(clipCentre.w), 1e-4f);
            const int level = radius > kFullDetailPixels ? 0 : radius > kMidDetailPixels ? 1 : 2;
            // The cap keeps the index inside the array if fewer than three detail levels are
            // built.
            return levels[static_cast<size_t>(std::min(level, Mesh::kPrimitiveDetailLevels - 1))];
        }
        return d.mesh;
    }

    // Culls, sorts and batches the frame's meshes for one camera, then issues one instanced draw
    // per batch. Expects the mesh pointers in the frame to be non-null, and blending already
    // enabled by the caller in case it returns early.
    void DrawMeshes(const FrameContents& frame, const CameraView& camera) {
        if (frame.meshes.empty()) return;
        const Matrix4 viewProjection = camera.projection * camera.view;
        // Meshes outside the camera's view cost the rasteriser their vertices all the same:
        // leave them out. Opaque ones go first without blending, nearest first, so the depth
        // test spares the pixels they hide; see-through ones follow, blended, farthest first.
        items.clear();
        // Pixels covered by one world unit at clip w = 1. A vertical scale of 1.732 on a
        // 1080-pixel screen gives about 935. Under an orthographic projection w is 1, so
        // DetailFor's division then changes nothing.
        const float pixelsPerUnit = camera.projection[1][1] * static_cast<float>(frame.screenHeight) * 0.5f;
        for (uint32_t i = 0; i < frame.meshes.size(); ++i) {
            const MeshDraw& d = frame.meshes[i];
            const Matrix4 modelViewProjection = viewProjection * d.model;
            if (!InView(*d.mesh, modelViewProjection)) continue;
            const Bounds& bounds = d.mesh->bounds();
            const float depth = (camera.view * (d.model * glm::vec4(bounds.center, 1.f))).z;
            // A negative determinant means an odd number of mirrored axes; two negative scales
            // cancel out and keep the winding. A non-finite depth is replaced by 0 because NaN
            // would break the strict ordering std::sort requires.
            items.push_back(
                {&DetailFor(d, modelViewProjection * glm::vec4(bounds.center, 1.f), pixelsPerUnit), d.texture,
                 d.color.a < 1.f || !d.texture.empty(), glm::determinant(glm::mat3(d.model)) < 0,
                 std::isfinite(depth) ? depth : 0.f, i});
        }
        if (items.empty()) return;
        // What one instanced draw must have in common. The sort and the batching loop both use
        // this key, so equal items end up side by side; since false sorts before true, the opaque
        // groups come first.
        auto group = [](const MeshItem& m) {
            return std::tuple(m.blended, m.mesh->get(), m.texture, m.mirrored);
        };
        std::sort(items.begin(), items.end(), [&](const MeshItem& a, const MeshItem& b) {
            if (group(a) != group(b)) return group(a) < group(b);
            // Depth orders the instances inside one group only, as the group key is compared
            // first. A smaller depth counts as nearer.
            if (a.depth != b.depth) return a.blended ? a.depth > b.depth : a.depth < b.depth;
            // std::sort isn't stable, so the index settles equal depths and keeps the order from
            // flickering between frames.
            return a.index < b.index;
        });
        // Instance k belongs to items[k], so a run of equal items is also a contiguous run in the
        // buffer.
        instances.resize(items.size());
        for (size_t k = 0; k < items.size(); ++k) {
            const MeshDraw& d = frame.meshes[items[k].index];
            Instance& in = instances[k];
            std::memcpy(in.model, glm::value_ptr(d.model), sizeof in.model);
            // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of
            // (2, 1, 1) gives normal factors (0.5, 1, 1). The length changes, and the fragment
            // shader normalises it away.
            glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
            std::memcpy(in.normal, glm::value_ptr(normal), sizeof in.normal);
            const float color[4] = {d.color.r, d.color.g, d.color.b, d.color.a};
            const float emission[4] = {d.emission.r, d.emission.g, d.emission.b, d.emission.a};
            std::memcpy(in.color, color, sizeof color);
            std::memcpy(in.emission, emission, sizeof emission);
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);

        // Normalising a zero vector would give NaN and spoil the shading, hence the fallback. The
        // vector is the way the light travels; the shader negates it to point towards the light.
        const Vector3 light =
            glm::length(frame.lightDirection) > 0 ? glm::normalize(frame.lightDirection) : vec3::down;
        // Uniform values belong to a program, so both variants need them, whichever the batches
        // end up using.
        for (const MeshProgram& m : meshPrograms) {
            glUseProgram(m.program);
            glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform3f(m.lightDirection, light.x, light.y, light.z);
            glUniform3f(m.lightColor, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
            glUniform3f(m.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
            glUniform1i(m.texture, 0);
        }
        // No program has the name 0, so the first batch is sure to select its own.
        GLuint current = 0;
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_BLEND);
        bool blending = false;
        // Each pass handles one run of items with equal keys: for keys A A B, the first draws two
        // instances from 0 and the second draws one from 2.
        for (size_t start = 0; start < items.size();) {
            size_t end = start + 1;
            while (end < items.size() && group(items[end]) == group(items[start])) ++end;
            const MeshItem& first = items[start];
            const MeshDraw& d = frame.meshes[first.index];
            if (GpuMesh* gpu = MeshFor(*first.mesh); gpu && gpu->indexCount > 0) {
                // Enabled once and left on, since no opaque group follows a blended one in the
                // sorted list.
                if (first.blended && !blending) {
                    glEnable(GL_BLEND);
                    blending = true;
                }
                // A texture that failed to load gives 0, and the batch falls back to the
                // untextured program with its plain colour.
                GLuint texture = d.texture.empty() ? 0 : TextureFor(d.texture);
                if (const GLuint program = meshPrograms[texture ? 1 : 0].program; program != current) {
                    glUseProgram(program);
                    current = program;
                }
                glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture);
                // Front faces wind clockwise here. Mirroring reverses that, and without the switch
                // back-face culling would remove the visible side.
                glFrontFace(first.mirrored ? GL_CCW : GL_CW);
                glBindVertexArray(gpu->vao);
                // Attribute pointers capture whichever array buffer is bound when they are set,
                // and MeshFor or an earlier pass may have bound another.
                glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
                InstanceAttributes(start);
                glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(end - start));
            }
            start = end;
        }
        // DrawUnlit runs next and counts on blending being enabled.
        glEnable(GL_BLEND);
        glBindVertexArray(0);
        glFrontFace(GL_CW);
    }

    // Builds world-space triangles for lines and then particles in one buffer, uploads it once and
    // draws the two ranges separately. Each line needs at least as many widths and colours as
    // points.
    void DrawUnlit(const FrameContents& frame, const CameraView& camera) {
        unlit.clear();
        auto vertex = [&](const Vector3& p, const Color& c, float u, float v) {
            unlit.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {u, v}});
        };
        for (const LineDraw& line : frame.lines) {
            const size_t n = line.points.size();
            // Written as i + 1 < n because n is unsigned: n - 1 would wrap for an empty line.
            // Three points give two segments and 12 vertices.
            for (size_t i = 0; i + 1 < n; ++i) {
                // each segment is a quad turned to face the camera
                const Vector3 a = line.points[i], b = line.points[i + 1];
                const Vector3 along = b - a;
                // Coincident points have no direction to build a quad from.
                if (glm::length(along) < 1e-6f) continue;
                // Perpendicular both to the segment and to the line of sight from its midpoint.
                // When the segment points straight at the camera the cross product vanishes, so
                // the camera's up vector takes over.
                Vector3 side = glm::cross(along, camera.position - (a + b) * 0.5f);
                if (glm::length(side) < 1e-6f) side = camera.up;
                // Half a unit long, so a width of 0.2 moves each edge 0.1 away from the centre
                // line. Using the width at either end lets the quad taper.
                side = glm::normalize(side) * 0.5f;
                const Vector3 sa = side * line.widths[i], sb = side * line.widths[i + 1];
                vertex(a - sa, line.colors[i], 0, 0);
                vertex(a + sa, line.colors[i], 0, 1);
                vertex(b + sb, line.colors[i + 1], 1, 1);
                vertex(a - sa, line.colors[i], 0, 0);
                vertex(b + sb, line.colors[i + 1], 1, 1);
                vertex(b - sb, line.colors[i + 1], 1, 0);
            }
        }
        // Marks where lines end and particles begin, for the two draw calls below.
        const size_t lineVertices = unlit.size();
        for (const ParticleDraw& p : frame.particles) {
            // Half-size steps along the camera's axes make each quad face the screen; size is the
            // full side length.
            const Vector3 r = camera.right * (p.size * 0.5f), u = camera.up * (p.size * 0.5f);
            vertex(p.position - r - u, p.color, 0, 0);
            vertex(p.position - r + u, p.color, 0, 1);
            vertex(p.position + r + u, p.color, 1, 1);
            vertex(p.position - r - u, p.color, 0, 0);
            vertex(p.position + r + u, p.color, 1, 1);
            vertex(p.position + r - u, p.color, 1, 0);
        }
        if (unlit.empty()) return;
        glUseProgram(unlitProgram);
        const Matrix4 viewProjection = camera.projection * camera.view;
        glUniformMatrix4fv(unlitViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(unlitVao);
        glBindBuffer(GL_ARRAY_BUFFER, unlitBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlit.size() * sizeof(UnlitVertex)),
                     unlit.data(), GL_STREAM_DRAW);
        // The winding of these quads depends on the view and on the segment's direction, so
        // culling could drop visible ones.
        glDisable(GL_CULL_FACE);
        if (lineVertices > 0) {
            glUniform1i(unlitRound, 0);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices));
        }
        if (unlit.size() > lineVertices) {
            // particles blend over the scene without hiding each other
            glDepthMask(GL_FALSE);
            glUniform1i(unlitRound, 1);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(lineVertices),
                         static_cast<GLsizei>(unlit.size() - lineVertices));
            // The depth mask also governs glClear, so leaving it off would stop the next camera
            // from clearing its depth buffer.
            glDepthMask(GL_TRUE);
        }
        glEnable(GL_CULL_FACE);
        glBindVertexArray(0);
    }

    // ---- UI ----

    void AddImage(ImDrawList& list, const UiDraw& d, float screenHeight) {
        GLuint texture = d.sprite.empty() ? 0 : TextureFor(d.sprite);
        const bool textured = texture != 0;
        // Without a sprite, or when it failed to load, the vertices all sample the atlas's white
        // texel and the shape comes out in its plain colour.
        ImVec2 whiteUv = ImGui::GetIO().Fonts->TexUvWhitePixel;
        if (textured) list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
        const ImU32 col = ToImColor(d.color);
        const Vector2 bl = d.corners[0], x = d.corners[3] - d.corners[0], y = d.corners[1] - d.corners[0];
        const int n = static_cast<int>(d.fan.size());
        // A fan of n points makes n - 2 triangles: 4 points need 6 indices. The reservation must
        // match exactly what is written below.
        list.PrimReserve((n - 2) * 3, n);
        // Has to be read after PrimReserve, which may start a new vertex offset and reset the
        // counter, and before the writes, which advance it.
        const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
        for (const Vector2& f : d.fan) {
            const Vector2 p = bl + x * f.x + y * f.y;
            // UI coordinates run upwards and ImGui's run downwards: on a 600-pixel screen y = 100
            // becomes 500. The v coordinate needs no flip, because UploadTexture stores rows
            // bottom-first.
            list.PrimWriteVtx(ImVec2(p.x, screenHeight - p.y), textured ? ImVec2(f.x, f.y) : whiteUv, col);
        }
        for (int i = 1; i + 1 < n; ++i) {
            list.PrimWriteIdx(base);
            list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
            list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        }
        if (textured) list.PopTextureID();
    }

    // Lays text out inside the axis-aligned bounds of the rect's corners. Lines are collected
    // first because vertical alignment needs their count before the first one can be placed.
    void AddText(ImDrawList& list, const UiDraw& d, float screenHeight) {
        Vector2 lo = d.corners[0], hi = d.corners[0];
        for (const Vector2& c : d.corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
        const float boxWidth = hi.x - lo.x, boxHeight = hi.y - lo.y;
        const float size = d.fontPixels;
        const float scale = size / font->FontSize;
        // At size 20 and a spacing of 1 this is 23 pixels.
        const float lineHeight = size * 1.15f * d.lineSpacing;
        // lines broken at newlines, then wrapped at the rect's width
        std::vector<std::pair<const char*, const char*>> lines;
        const char* text = d.text.c_str();
        const char* end = text + d.text.size();
        // The test includes end so that a trailing newline yields an empty last line: "a\\n" gives
        // "a" and "". Empty text gives one empty line.
        for (const char* s = text; s <= end;) {
            const char* nl = std::find(s, end, '\n');
            const char* cursor = s;
            do {
                const char* cut =
                    boxWidth > 0 ? font->CalcWordWrapPositionA(scale, cursor, nl, boxWidth) : nl;
                // Moves at least one byte forward when not even one character fits, without
                // passing the newline; otherwise a very narrow rect would loop for ever. An empty
                // line gets an empty range.
                if (cut <= cursor) cut = cursor + 1 > nl ? nl : cursor + 1;
                lines.emplace_back(cursor, cut);
                // Spaces at the break are swallowed, so a wrapped line doesn't start indented.
                cursor = cut;
                while (cursor < nl && *cursor == ' ') ++cursor;
            } while (cursor < nl);
            s = nl + 1;
        }
        const float total = lineHeight * static_cast<float>(lines.size());
        // The spare height is shared out by alignment: a 100-pixel box with 46 pixels of text and
        // a fraction of 0.5 starts 27 pixels down. Text taller than the box makes the spare height
        // negative, so it runs over the edges instead of being cut.
        float top = (screenHeight - hi.y) + (boxHeight - total) * VerticalFractionFromTop(d.alignment);
        const ImU32 col = ToImColor(d.color);
        for (const auto& [b, e] : lines) {
            // The range is already broken into one line, so it is measured with no wrap width.
            const float w = font->CalcTextSizeA(size, FLT_MAX, 0, b, e).x;
            const float left = lo.x + (boxWidth - w) * HorizontalFraction(d.alignment);
            // Centres the glyphs within the line height: (23 - 20) * 0.5 puts 1.5 pixels above
            // them.
            list.AddText(font, size, ImVec2(left, top + (lineHeight - size) * 0.5f), col, b, e);
            top += lineHeight;
        }
    }

    void AddAdOverlay(ImDrawList& list, const FrameContents& frame, float screenHeight) {
        const AdOverlayLayout& l = frame.adLayout;
        // The layout has its origin at the bottom left. Flipping swaps top and bottom, so a rect's
        // upper-left corner comes from y + height.
        auto flip = [&](float x, float y) { return ImVec2(x, screenHeight - y); };
        list.AddRectFilled(flip(l.panel.x, l.panel.y + l.panel.height),
                           flip(l.panel.x + l.panel.width, l.panel.y),
                           ToImColor({0.06f, 0.06f, 0.08f, 0.96f}));
        auto centred = [&](const char* text, Vector2 centre, float size, const Color& c) {
            ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text);
            list.AddText(font, size,
                         ImVec2(centre.x - extent.x * 0.5f, screenHeight - centre.y - extent.y * 0.5f),
                         ToImColor(c), text);
        };
        centred("Advertisement", l.titleCentre, l.titlePixels, Color::White());
        // Rounded up, so 4.2 seconds reads "5 s" and 0 appears only once the time is over;
        // negative values are held at 0.
        const std::string left = Str(static_cast<int>(std::ceil(std::max(frame.ad.secondsLeft, 0.0))), " s");
        centred(left.c_str(), l.countdownCentre, l.countdownPixels, {0.75f, 0.75f, 0.78f, 1});
        const ScreenRect& b = l.closeButton;
        list.AddRectFilled(flip(b.x, b.y + b.height), flip(b.x + b.width, b.y),
                           ToImColor({0.25f, 0.25f, 0.3f, 1}), b.width * 0.2f);
        // A button 50 wide gets a cross inset by 15 on each side, 20 across and 4 thick. The lower
        // limit of 2 pixels keeps it visible on small buttons.
        const float inset = b.width * 0.3f, thickness = std::max(2.f, b.width * 0.08f);
        list.AddLine(flip(b.x + inset, b.y + inset), flip(b.x + b.width - inset, b.y + b.height - inset),
                     ToImColor(Color::White()), thickness);
        list.AddLine(flip(b.x + inset, b.y + b.height - inset), flip(b.x + b.width - inset, b.y + inset),
                     ToImColor(Color::White()), thickness);
    }

    // A plain placeholder where a device shows the network's banner.
    void AddAdBanner(ImDrawList& list, const FrameContents& frame, float screenHeight) {
        const AdBannerLayout& l = frame.bannerLayout;
        auto fill = [&](const ScreenRect& r, const Color& c) {
            list.AddRectFilled(ImVec2(r.x, screenHeight - (r.y + r.height)),
                               ImVec2(r.x + r.width, screenHeight - r.y), ToImColor(c));
        };
        // The creative is filled after the band so that it lies on top, and the label is centred
        // on the creative, not on the band.
        fill(l.band, {0.16f, 0.16f, 0.18f, 1});
        fill(l.creative, {0.24f, 0.24f, 0.27f, 1});
        const char* label = "Ad";
        const ImVec2 extent = font->CalcTextSizeA(l.labelPixels, FLT_MAX, 0, label);
        const float centreX = l.creative.x + l.creative.width * 0.5f;
        const float centreY = screenHeight - (l.creative.y + l.creative.height * 0.5f);
        list.AddText(font, l.labelPixels, ImVec2(centreX - extent.x * 0.5f, centreY - extent.y * 0.5f),
                     ToImColor({0.8f, 0.8f, 0.82f, 1}), label);
    }

    // Uses ImGui only as a geometry builder: no windows or input, just the background draw list.
    // Later entries cover earlier ones, so the banner lies over the game's interface and the full
    // ad over both.
    void DrawUi(const FrameContents& frame, int w, int h) {
        ImGui::SetCurrentContext(imgui);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
        // ImGui requires a positive time step. Nothing drawn here is animated by it, so a fixed
        // value will do.
        io.DeltaTime = 1.f / 60.f;
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        const float screenHeight = static_cast<float>(h);
        for (const UiDraw& d : frame.ui) {
            // The last argument intersects the rect with the clip already in force. The pop after
            // the element must stay under the same condition to keep the stack balanced.
            if (d.clipped)
                list.PushClipRect(ImVec2(d.clip.x, screenHeight - (d.clip.y + d.clip.height)),
                                  ImVec2(d.clip.x + d.clip.width, screenHeight - d.clip.y), true);
            if (d.kind == UiDraw::Kind::Image) {
                AddImage(list, d, screenHeight);
            } else {
                AddText(list, d, screenHeight);
            }
            if (d.clipped) list.PopClipRect();
        }
        if (frame.bannerShowing) AddAdBanner(list, frame, screenHeight);
        if (frame.adShowing) AddAdOverlay(list, frame, screenHeight);
        ImGui::Render();
        RenderDrawData(*ImGui::GetDrawData(), w, h);
    }

    // Replays ImGui's draw lists in order. Leaves depth testing and culling disabled, which
    // RenderFrame sets again for each camera.
    void RenderDrawData(const ImDrawData& data, int w, int h) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(uiProgram);
        // Bottom is h and top is 0, so ImGui's y = 0 lands at the top of the screen.
        const Matrix4 projection =
            glm::ortho(0.f, static_cast<float>(w), static_cast<float>(h), 0.f, -1.f, 1.f);
        glUniformMatrix4fv(uiProjection, 1, GL_FALSE, glm::value_ptr(projection));
        glUniform1i(uiTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiVao);
        for (int n = 0; n < data.CmdListsCount; ++n) {
            const ImDrawList* list = data.CmdLists[n];
            glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                         list->VtxBuffer.Data, GL_STREAM_DRAW);
            // uiVao is bound here, so the binding goes into it, where the indexed draws look for
            // it.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                         list->IdxBuffer.Data, GL_STREAM_DRAW);
            for (const ImDrawCmd& cmd : list->CmdBuffer) {
                // User callbacks carry no geometry and are skipped, not run.
                if (cmd.UserCallback || cmd.ElemCount == 0) continue;
                const ImVec4 r = cmd.ClipRect;
                // An empty clip rect hides the whole command, and a negative size would be a GL
                // error in glScissor.
                if (r.z <= r.x || r.w <= r.y) continue;
                // GL measures the scissor box from the bottom: with h = 600 and a clip ending at
                // 500, the box starts at 100.
                glScissor(static_cast<GLint>(r.x), static_cast<GLint>(static_cast<float>(h) - r.w),
                          static_cast<GLsizei>(r.z - r.x), static_cast<GLsizei>(r.w - r.y));
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.TextureId)));
                // Indices are relative to VtxOffset, so it is added as the base vertex; the index
                // type follows the width ImGui was built with.
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                                         sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                         reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                                         static_cast<GLint>(cmd.VtxOffset));
            }
        }
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
    }
};

GlRenderer::GlRenderer(std::unique_ptr<GlWindow> window, std::unique_ptr<Gl> gl)
    : _window(std::move(window)), _gl(std::move(gl)) {}

// Defined here because destroying the unique_ptr needs the full Gl type, which only this source
// file has.
GlRenderer::~GlRenderer() = default;

// Returns null with error set if the window or the GL setup fails. On a failed Init the locals go
// in reverse order, so Gl deletes its objects while the window still exists.
std::unique_ptr<GlRenderer> GlRenderer::Create(const GlWindowOptions& options, std::string& error) {
    std::unique_ptr<GlWindow> window = GlWindow::Open(options, error);
    if (!window) return nullptr;
    auto gl = std::make_unique<Gl>();
    if (!gl->Init(error)) return nullptr;
    Log::Info(Str("GlRenderer: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", OpenGL ",
                  reinterpret_cast<const char*>(glGetString(GL_VERSION))),
              "render");
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(window), std::move(gl)));
}

int GlRenderer::width() const {
    return _window->drawableWidth();
}
int GlRenderer::height() const {
    return _window->drawableHeight();
}

// Only remembers the path; the picture is taken at the end of the next RenderFrame. A second
// request before then replaces the first.
void GlRenderer::RequestScreenshot(std::string path) {
    _screenshot = std::move(path);
}

void GlRenderer::RenderFrame() {
    CollectFrame();
    const int w = _frame.screenWidth, h = _frame.screenHeight;
    glViewport(0, 0, w, h);
    // glClear obeys both the scissor box and the depth mask, so they are reset before the first
    // clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // With no camera nothing else would clear the screen, and the interface would be drawn over
    // old contents.
    if (_frame.cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraView& camera : _frame.cameras) {
        if (camera.clearColor) {
            glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // Keeps the colours of earlier cameras but resets depth, so this camera's image is
            // laid over theirs instead of being hidden by it.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // Set for each camera because DrawUi switched depth testing and culling off in the
        // previous frame.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _gl->DrawMeshes(_frame, camera);
        _gl->DrawUnlit(_frame, camera);
    }
    // Runs once after the cameras, so the interface lies on top and its size doesn't depend on
    // them.
    _gl->DrawUi(_frame, w, h);

    if (!_screenshot.empty()) {
        // Taken out and cleared first, so each request is tried once even if writing fails. The
        // explicit clear matters because a moved-from string has no guaranteed contents.
        std::string path = std::move(_screenshot);
        _screenshot.clear();
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::vector<uint8_t> rows(pixels.size());
        // glReadPixels returns the bottom row first while a PNG starts at the top, so the rows are
        // reversed.
        for (int y = 0; y < h; ++y)
            std::memcpy(&rows[static_cast<size_t>(y) * w * 4],
                        &pixels[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4);
        for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;  // the window has no meaningful alpha
        if (stbi_write_png(path.c_str(), w, h, 4, rows.data(), w * 4)) {
            Log::Info(Str("GlRenderer: screenshot ", w, "x", h, " saved to ", path), "render");
        } else {
            Log::Error(Str("GlRenderer: cannot write screenshot ", path), "render");
        }
    }
    // Every 600th frame, about ten seconds at 60 frames a second. Between sweeps dead entries
    // merely hold memory, as MeshFor won't return one for a new mesh at the same address.
    if ((++_gl->framesDrawn % 600) == 0) {
        // forget meshes nobody holds any more
        for (auto it = _gl->meshes.begin(); it != _gl->meshes.end();) {
            if (it->second.source.expired()) {
                // GL names must be deleted before the entry goes, since erasing frees only the
                // struct. Erase hands back the next iterator, so the loop advances by itself only
                // in the other branch.
                Gl::Release(it->second);
                it = _gl->meshes.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
