#include "data/CommonFunc.h"

#include "platform/db/TQuery.h"
#include "platform/forms/TApplication.h"

namespace {
// The information icon and a single OK button.
constexpr int kInformationBox = 0x40;
} // namespace

void ShowPrompt(const std::string& text) {
    Application()->MessageBox(text, "系统提示", kInformationBox);
}

void SaveQueryUpdates(TQuery* query) {
    query->Post();
    query->ApplyUpdates();
    query->CommitUpdates();
}
