#include "tests/support/UserRerun.h"

#include "tests/support/ChildRun.h"

#include <unistd.h>

bool AsAnUnprivilegedUser() {
    if (::geteuid() != 0)
        return true;
    PassesInChild("as nobody", QProcessEnvironment::systemEnvironment(),
                  {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"});
    return false;
}
