#include "entry/ShowDllCall.h"

#include "entry/HostText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrToInt.h"
#include "workspace/CallObjects.h"
#include "workspace/mocuna_main.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A list that is too short is never read: the call stops before it changes anything.
void requireContextTexts(const char* const* texts, intptr_t lastIndex) {
    if (texts && lastIndex >= ShowDllCall::ContextTextCount - 1)
        return;
    const intptr_t count = texts ? std::max<intptr_t>(lastIndex + 1, 0) : 0;
    throw Exception("showdll needs " + std::to_string(ShowDllCall::ContextTextCount) +
                    " context texts; the host passed " + std::to_string(count));
}

// A text whose length word does not fit its bytes is refused before anything is read by that length.
void requireWellFormedTexts(const char* const* texts) {
    for (intptr_t i = 0; i < ShowDllCall::ContextTextCount; ++i) {
        const HostText text(texts[i]);
        if (!text.LengthMatches())
            throw Exception("showdll: context text " + std::to_string(i) + " has the length word " +
                            std::to_string(text.Length()) + " for " + std::to_string(text.UpToZero().size()) +
                            " bytes");
    }
}

int32_t geometryValue(const char* text) {
    return StrToInt(HostText(text).UpToZero());
}

// Texts 8 to 11, each converted just before it is set, so the first bad one is the one named. Geometry
// that does not lie whole on a screen is brought onto it: a window off the screen or of no size is
// never seen and cannot be closed, and a huge one takes the host's memory for its backing store.
void placeMainWindow(Tfm_main& window, const char* const* texts) {
    window.SetClientHeight(geometryValue(texts[8]));
    window.SetClientWidth(geometryValue(texts[9]));
    window.SetTop(geometryValue(texts[10]));
    window.SetLeft(geometryValue(texts[11]));
    window.MakeFullyVisible();
}

std::vector<std::string> contextTexts(const char* const* texts) {
    std::vector<std::string> copies;
    for (intptr_t i = 0; i < ShowDllCall::ContextTextCount; ++i)
        copies.push_back(HostText(texts[i]).ToString());
    return copies;
}

} // namespace

void ShowDllCall::Run(QWidget* handle, TSession* session, const char* const* texts, intptr_t lastIndex) {
    requireContextTexts(texts, lastIndex);
    requireWellFormedTexts(texts);
    if (!session)
        throw Exception("showdll needs the host's database session");

    CallObjects call(handle, *session);
    call.CreateDataModule();
    Tfm_main& window = call.CreateMainWindow();
    placeMainWindow(window, texts);
    call.FillHostContext(contextTexts(texts));
    window.ShowModal();
}
