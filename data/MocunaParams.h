#pragma once
// The parameters of FUNC_MOCUNA as the audit window passes them: the result text, the request BJ (0
// an audit, 1 a withdrawal), the document's company YWGSDM and number DH, the auditor's code SHRY00
// and name SHRYMC, the date SHRQ00, and FLAG, '1' until a call answers otherwise.
#include "platform/db/TParams.h"

#include <string>

inline void DeclareMocunaParams(TParams& params) {
    params.CreateParam(ftString, "Result", ptResult);
    params.CreateParam(ftFloat, "BJ", ptInput);
    params.CreateParam(ftString, "YWGSDM", ptInput);
    params.CreateParam(ftFloat, "DH", ptInput);
    params.CreateParam(ftString, "SHRY00", ptInput);
    params.CreateParam(ftString, "SHRYMC", ptInput);
    params.CreateParam(ftDateTime, "SHRQ00", ptInput);
    params.CreateParam(ftString, "FLAG", ptInputOutput).SetValue(Variant(std::string("1")));
}
