// Parameters: lookup without regard to case, the "not found" error, typed setters that give the
// parameter their type, Clear, and the refresh from an SQL text that keeps declared settings.
#include "platform/db/TParams.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Each test builds a TParams or a single TParam by hand, with no query. Together they check lookup
// by name in any case, the error for a missing name, and how typed setters and Clear change type
// and value. They also check how Refresh from the names an SQL text uses keeps one parameter per
// name, in the order first used, and carries over the settings of names already there.
TEST(Params, ParamByNameIgnoresCase) {
    TParams params;
    params.CreateParam(ftString, "DHAO00");
    params.CreateParam(ftFloat, "GSDW00");
    EXPECT_EQ(&params.ParamByName("dhao00"), &params[0]);
    EXPECT_EQ(params.FindParam("Gsdw00"), &params[1]);
    EXPECT_EQ(params.FindParam("other"), nullptr);
}

TEST(Params, DeclaringAnExistingNameTypesThatParameter) {
    TParams params;
    // Refresh creates GSDM without a declared type. CreateParam with the same name in another case
    // then types that parameter instead of adding a second.
    params.Refresh({"GSDM"});
    TParam& declared = params.CreateParam(ftString, "gsdm");
    EXPECT_EQ(params.Count(), 1);
    EXPECT_EQ(&declared, &params[0]);
    EXPECT_EQ(declared.DataType(), ftString);
}

TEST(Params, MissingNameRaisesNotFound) {
    TParams params;
    try {
        params.ParamByName("GSDM");
        FAIL() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message, "Parameter 'GSDM' not found");
    }
}

TEST(Params, TypedSetterGivesItsType) {
    TParams params;
    TParam& bj = params.CreateParam(ftFloat, "BJ", ptInput);
    // The integer setter replaces the ftFloat given at creation.
    bj.SetAsInteger(1);
    EXPECT_EQ(bj.DataType(), ftInteger);
    EXPECT_EQ(bj.Value(), Variant(int64_t{1}));
    TParam& dh = params.CreateParam(ftFloat, "DH", ptInput);
    dh.SetAsString("123");
    EXPECT_EQ(dh.DataType(), ftString);
    EXPECT_EQ(dh.AsFloat(), 123.0);
    dh.SetAsDateTime(45000.5);
    EXPECT_EQ(dh.DataType(), ftDateTime);
    EXPECT_TRUE(dh.Bound());
}

TEST(Params, ClearLeavesNoValueButKeepsTheType) {
    TParam param("FLAG", ftString, ptInputOutput);
    param.SetAsString("1");
    param.Clear();
    EXPECT_TRUE(param.IsNull());
    EXPECT_EQ(param.AsString(), "");
    EXPECT_EQ(param.DataType(), ftString);
}

TEST(Params, RefreshKeepsSettingsOfNamesStillUsed) {
    TParams params;
    params.CreateParam(ftString, "GSDM").SetAsString("01");
    params.CreateParam(ftFloat, "GONE");
    // The repeated X gives one parameter and gsdm matches GSDM, whose name, type and value are
    // kept. GONE is no longer named and is dropped, leaving two with X first.
    params.Refresh({"X", "gsdm", "X"});
    ASSERT_EQ(params.Count(), 2);
    EXPECT_EQ(params[0].Name(), "X");
    EXPECT_EQ(params[1].Name(), "GSDM");
    EXPECT_EQ(params[1].DataType(), ftString);
    EXPECT_EQ(params[1].AsString(), "01");
}

} // namespace
