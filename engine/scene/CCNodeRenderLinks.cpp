// The scene graph's calls into cameras and program states.
#include "engine/scene/CCNodeLinks.h"

#include "engine/scene/CCCamera.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/scene/CCNode.h"

namespace engine::links {

const Camera* visitingCamera() { return Camera::getVisitingCamera(); }
// The cast narrows the flag to unsigned short, the type that setCameraMask uses for its mask, so
// only the low bits of a larger value would be kept.
unsigned short cameraFlag(const Camera* camera) { return static_cast<unsigned short>(camera->getCameraFlag()); }
Vec3 unprojectGL(const Camera* camera, const Vec3& src) { return camera->unprojectGL(src); }

void releaseProgramState(GLProgramState* state) {
    if (state != nullptr) state->release();
}
void retainAndBindProgramState(GLProgramState* state, Node* node) {
    // The reference is taken before the binding, so the state is already held when it learns of
    // its node.
    state->retain();
    state->setNodeBinding(node);
}
GLProgram* programOf(GLProgramState* state) { return state->getGLProgram(); }
GLProgramState* sharedStateForProgram(GLProgram* program) {
    // A null program gives a null state without a lookup.
    return program != nullptr ? GLProgramState::getOrCreateWithGLProgram(program) : nullptr;
}
GLProgramState* sharedStateForProgramName(const char* name) {
    return GLProgramState::getOrCreateWithGLProgramName(name);
}

}  // namespace engine::links
