#pragma once
#include "platform/rtl/PlatformApi.h"
// A double-precision number field.
#include "platform/db/TField.h"

class PLATFORM_API TFloatField : public TField {
public:
    explicit TFloatField(TComponent* owner = nullptr) : TField(owner, ftFloat) {}

    // Whether whole numbers that a double holds exactly are shown with all their digits (a 16-digit
    // document number), instead of the general form of 15 significant digits; off by default.
    bool WholeDigits() const { return m_wholeDigits; }
    void SetWholeDigits(bool wholeDigits) { m_wholeDigits = wholeDigits; }

    using TField::DisplayText;
    std::string DisplayText(const Variant& value) const override;

private:
    bool m_wholeDigits = false;
};
