/*
 * Names each field type for error messages; ftUnknown, and any value outside the enumeration,
 * falls through to "Unknown".
 */
#include "platform/db/DbTypes.h"

std::string FieldTypeName(TFieldType type) {
    switch (type) {
    case ftString:
        return "String";
    case ftInteger:
        return "Integer";
    case ftFloat:
        return "Float";
    case ftDateTime:
        return "DateTime";
    case ftBoolean:
        return "Boolean";
    case ftUnknown:
        break;
    }
    return "Unknown";
}
