#pragma once

namespace rilobix {

// Root reads and writes every file whatever its permissions, so a test of what a permission refuses proves
// nothing as root. Under root, this runs the current test again in a process of its own as an ordinary user
// (nobody, with no groups and temporary folders of its own), fails the test when it fails there, and returns
// true: the test then ends. Under any other user it returns false, and the test goes on as it is.
bool ran_as_an_ordinary_user();

}  // namespace rilobix
