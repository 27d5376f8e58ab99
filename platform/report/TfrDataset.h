#pragma once
#include "platform/rtl/PlatformApi.h"
// A dataset adapter as a report sees it: a cursor over rows, walked from the first to the end, whose
// fields are read by name. A data band names its adapter by the adapter's component name.
#include "platform/report/ReportValue.h"
#include "platform/rtl/TComponent.h"

#include <optional>
#include <string>

class PLATFORM_API TfrDataset : public TComponent {
public:
    using TComponent::TComponent;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // The value of the current row's field of that name; nullopt when the adapter has no such field.
    virtual std::optional<ReportValue> FieldValue(const std::string& fieldName) const = 0;
};
