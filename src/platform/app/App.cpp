#include "platform/app/App.h"
namespace TarnEngine {
int RunApp(int, char**) { return 0; }
}  // namespace TarnEngine
