/*
 * Links a mesh program, remembers where its uniforms are, and loads a camera pass's values into
 * them. Build() must succeed before Use(), which relies on the stored locations and on the texture
 * units Build() fixed. Release() deletes the program while the GL context is still current.
 */
#include "engine/render/detail/GlMeshProgram.h"

#include "engine/render/detail/GlStates.h"

namespace engine {

bool MeshProgram::Build(const char* vs, const char* fs, std::string& error) {
    id = glstate::LinkProgram(vs, fs, error);
    if (!id) return false;
    // A name the linked program lacks yields -1, which glUniform calls silently ignore, so one
    // list of names serves every form.
    const auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
    viewProj = at("uViewProj");
    cameraPos = at("uCameraPos");
    lit = at("uLit");
    lightDir = at("uLightDir");
    lightColor = at("uLightColor");
    ambient = at("uAmbient");
    groundAmbient = at("uGroundAmbient");
    rim = at("uRim");
    fogMode = at("uFogMode");
    fogColor = at("uFogColor");
    fogParams = at("uFogParams");
    time = at("uTime");
    shadowToMap = at("uShadowToMap");
    shadowOffset = at("uShadowOffset");
    shadowParams = at("uShadowParams");
    shadowStrength = at("uShadowStrength");
    // glUniform1i writes to the bound program, so binding comes first. The sampler units then stay
    // with the program, and Use() need not set them again.
    glUseProgram(id);
    glUniform1i(at("uTex"), 0);
    glUniform1i(at("uShadowMap"), 1);  // -1 in the plain form: ignored
    return true;
}

void MeshProgram::Release() {
    if (id) glDeleteProgram(id);
    // Zeroing the id makes a repeated Release() do nothing.
    id = 0;
}

void MeshProgram::Use(const CameraPass& pass, const ShadowPass* shadow,
                      const Matrix4& shadowToMapMatrix, GLuint shadowTexture) const {
    glUseProgram(id);
    // The view matrix applies to a vertex first, then the projection.
    const Matrix4 vp = pass.projection * pass.view;
    glUniformMatrix4fv(viewProj, 1, GL_FALSE, &vp[0][0]);
    glUniform3f(cameraPos, pass.position.x, pass.position.y, pass.position.z);
    const LightingData& l = pass.lighting;
    glUniform3f(lightDir, l.direction.x, l.direction.y, l.direction.z);
    glUniform3f(lightColor, l.light.r, l.light.g, l.light.b);
    glUniform3f(ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform3f(groundAmbient, l.groundAmbient.r, l.groundAmbient.g, l.groundAmbient.b);
    glUniform3f(rim, l.rim.r, l.rim.g, l.rim.b);
    glUniform1i(fogMode, l.fogMode);
    glUniform3f(fogParams, l.fogStart, l.fogEnd, l.fogDensity);
    glUniform1f(time, l.time);
    if (shadow) {
        glUniformMatrix4fv(shadowToMap, 1, GL_FALSE, &shadowToMapMatrix[0][0]);
        glUniform1f(shadowOffset, 1.5f * shadow->texel);
        // The size of one map texel in texture coordinates: a 1024-wide map gives 1/1024. Both
        // dimensions must be nonzero.
        glUniform4f(shadowParams, 1.f / float(shadow->mapWidth), 1.f / float(shadow->mapHeight),
                    shadow->fadeStart, shadow->fadeEnd);
        glUniform1f(shadowStrength, shadow->strength);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
    }
    // Runs with or without a shadow, so that later texture binds reach unit 0, which uTex reads,
    // and do not replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glstate::ApplyMeshDepth();
}

}  // namespace engine
