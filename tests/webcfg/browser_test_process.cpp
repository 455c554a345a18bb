// What every browser test program arranges before its main(): run as root, the engine starts only with its
// sandbox off, and a test turns it off itself so that ctest needs no setting by hand. The program never
// does this; it refuses instead.
#include <unistd.h>

#include <cstdlib>

namespace {

struct SandboxOffForRoot {
    // A value the caller set stays as it is.
    SandboxOffForRoot() {
        if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    }
} const kSandboxOffForRoot;

}  // namespace
