// The scene graph's calls into cameras and program states.
// NOTE: until cameras and program states land, no camera is visiting and no state is made.
#include "engine/scene/CCNodeLinks.h"

namespace engine::links {

const Camera* visitingCamera() { return nullptr; }
unsigned short cameraFlag(const Camera*) { return 1; }
Vec3 unprojectGL(const Camera*, const Vec3& src) { return src; }

void releaseProgramState(GLProgramState*) {}
void retainAndBindProgramState(GLProgramState*, Node*) {}
GLProgram* programOf(GLProgramState*) { return nullptr; }
GLProgramState* sharedStateForProgram(GLProgram*) { return nullptr; }
GLProgramState* sharedStateForProgramName(const char*) { return nullptr; }

}  // namespace engine::links
