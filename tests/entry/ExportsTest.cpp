// What mocuna.so offers its hosts: the dynamic symbol table defines showdll alone, in version node
// MOCUNA_1.
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(Exports, ShowdllIsTheOnlyDefinedDynamicSymbol) {
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "--with-symbol-versions", MOCUNA_SO_PATH});
    ASSERT_TRUE(nm.waitForFinished(-1));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();

    QStringList symbols;
    for (const QString& line :
         QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(columns.size(), 3) << line.toStdString();
        // The version node itself is listed as an absolute symbol; it is no export.
        if (columns[1] != "A")
            symbols << columns[1] + ' ' + columns[2];
    }
    EXPECT_EQ(symbols, QStringList{"T showdll@@MOCUNA_1"});
}

} // namespace
