// SPDX-License-Identifier: MIT
#include <QString>
#include <QTest>
#include <QUuid>

#include <windows.h>

#include <cstddef>
#include <vector>

namespace {

// The program as built, by its path on Wine's drive Z:, the root of the Unix files.
const QString program = QStringLiteral("Z:" DORNAVEY_PROGRAM);

// The answer to CompatibilityInformationInActivationContext as Windows 10 gives it, each
// element with the version tested last, which MinGW's headers do not know yet.
struct CompatibilityElement
{
    GUID id;
    ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
    ULONGLONG maxVersionTested;
};
struct CompatibilityInformation
{
    DWORD count;
    // Declared with one element, but `count` of them follow one another in the buffer, so the
    // structure is only laid over memory of the size that Windows asked for.
    CompatibilityElement elements[1];
};

// The pointer leads into the string's own characters, so it holds only while `text` lives and is
// not changed.
const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

}

// What Windows reads from the program's file before and beside running it: the
// manifest, as the loader takes it, and the version information Explorer shows.
class tst_windowsprogramfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void manifestAsksForPerMonitorScaling();
    void manifestNamesWindows10And11();
    void versionInformationNamesItsMakers_data();
    void versionInformationNamesItsMakers();

private:
    // Made once by initTestCase() and read by both manifest tests.
    HANDLE context = INVALID_HANDLE_VALUE;
};

void tst_windowsprogramfile::initTestCase()
{
    ACTCTXW request {};
    request.cbSize = sizeof request;
    // Without this flag Windows would not look at lpResourceName.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = wide(program);
    // Resource 1 is where a program's own manifest stands.
    request.lpResourceName = MAKEINTRESOURCEW(1);
    context = CreateActCtxW(&request);
    // CreateActCtxW() reports failure with INVALID_HANDLE_VALUE and not with null, so a test for
    // null would let it through.
    QVERIFY2(context != INVALID_HANDLE_VALUE,
             qPrintable(QStringLiteral("no manifest the loader takes, error %1").arg(GetLastError())));
}

void tst_windowsprogramfile::cleanupTestCase()
{
    if (context != INVALID_HANDLE_VALUE)
        ReleaseActCtx(context);
}

void tst_windowsprogramfile::manifestAsksForPerMonitorScaling()
{
    wchar_t value[64] {};
    SIZE_T written = 0;
    QVERIFY(QueryActCtxSettingsW(0, context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                 L"dpiAwareness", value, std::size(value), &written));
    // The setting may be a list in order of preference, such as "PerMonitorV2, PerMonitor"; only
    // the first entry is compared.
    QCOMPARE(QString::fromWCharArray(value).section(u',', 0, 0).trimmed(), "PerMonitorV2");
}

void tst_windowsprogramfile::manifestNamesWindows10And11()
{
    SIZE_T needed = 0;
    // Asked without a buffer, the call fails but tells the size needed, so its result is not
    // checked, only `needed`.
    QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, nullptr, 0, &needed);
    // Makes sure that `count` can be read from the buffer before the loop relies on it.
    QVERIFY(needed >= offsetof(CompatibilityInformation, elements));
    std::vector<char> buffer(needed);
    QVERIFY(QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext,
                         buffer.data(), buffer.size(), &needed));
    const auto *info = reinterpret_cast<const CompatibilityInformation *>(buffer.data());
    QList<QUuid> systems;
    for (DWORD i = 0; i < info->count; ++i) {
        // The list can hold entries that name no system, and these are passed over.
        if (info->elements[i].type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
            systems.append(QUuid(info->elements[i].id));
    }
    QVERIFY2(systems.contains(QUuid("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")),
             qPrintable(QStringLiteral("%1 systems named").arg(systems.size())));
}

void tst_windowsprogramfile::versionInformationNamesItsMakers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("CompanyName") << "CompanyName" << "The Dornavey Animation authors";
    QTest::newRow("LegalCopyright") << "LegalCopyright" << "Copyright (c) 2026 The Dornavey Animation authors";
    QTest::newRow("ProductName") << "ProductName" << "Dornavey Animation";
}

void tst_windowsprogramfile::versionInformationNamesItsMakers()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    DWORD unused = 0;
    // Zero means that the file has no version information or cannot be read.
    const DWORD size = GetFileVersionInfoSizeW(wide(program), &unused);
    QVERIFY(size > 0);
    std::vector<char> info(size);
    QVERIFY(GetFileVersionInfoW(wide(program), 0, size, info.data()));
    void *text = nullptr;
    UINT length = 0;
    // For "ProductName" this gives \StringFileInfo\040904B0\ProductName, so a string filed under
    // another block counts as missing.
    const QString path = QStringLiteral("\\StringFileInfo\\040904B0\\") + key;
    QVERIFY2(VerQueryValueW(info.data(), wide(path), &text, &length), qPrintable(key + " is missing"));
    // `text` points into `info`, which therefore has to live until here; the string ends in a null
    // character, so `length` is not needed.
    QCOMPARE(QString::fromWCharArray(static_cast<const wchar_t *>(text)), value);
}

QTEST_MAIN(tst_windowsprogramfile)
#include "tst_windowsprogramfile.moc"
