#pragma once
#include "platform/rtl/PlatformApi.h"
// The platform's fonts by their design names and pixel heights; "宋体" shows in the installed Song face.
#include <QFont>

#include <string>

PLATFORM_API QFont MakeFont(const std::string& name, int pixelHeight);
