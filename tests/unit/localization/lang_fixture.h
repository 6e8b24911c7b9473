#pragma once

#include "localization/lang.h"
#include "support/temp_env.h"

#include <QDir>
#include <gtest/gtest.h>

namespace sonwick::test {

// A temporary lang folder, and no language file open before or after a test
// (the current language file is process-wide).
class LangFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CloseLangFile();
        ASSERT_TRUE(QDir().mkpath(langFolder()));
    }
    void TearDown() override { CloseLangFile(); }

    QString langFolder() const { return m_env.filePath(QStringLiteral("lang")); }
    QString langPath(const char *name) const { return QDir(langFolder()).filePath(QString::fromUtf8(name)); }

    // Writes a language file into the lang folder and returns its path.
    QString writeLang(const char *name, const char *text) const
    {
        const QString path = langPath(name);
        writeFile(path, QByteArray(text));
        return path;
    }

    TempEnvironment m_env;
};

inline QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace sonwick::test
