#pragma once
// File modes bind every user but root: a test of what a user may not read or write, run as root,
// runs itself again as the unprivileged user "nobody" in a child process of its binary (offscreen:
// a display is its own user's).

// True when this process is not root. As root, the current test runs again as "nobody" in a child
// process and the caller stops; where nobody may not run this binary (a folder above it is closed
// to others), the test is marked skipped with that reason instead, and the caller stops too.
bool AsAnUnprivilegedUser();
