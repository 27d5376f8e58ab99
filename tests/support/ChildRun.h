#pragma once
// The current test run again in a child process of its binary, in another environment or through a
// command that changes how it runs (another user); what fails there fails here.
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

// Runs the current test in the child, started through `through` (a command and its arguments, the
// binary's own command line appended) when given; true when it passed there. `conditions` names the
// child's conditions in the failure.
bool PassesInChild(const std::string& conditions, const QProcessEnvironment& environment,
                   const QStringList& through = {});
