// Qt's own dialogs on a German desktop: they speak the program's language, English while no
// catalogue is loaded and German with the German one (and Qt's own German catalogue).
#include "CQuorlyn32App.h"
#include "ModalSteps.h"
#include "QtUserInterface.h"
#include "RecordingShell.h"
#include "Screenshot.h"
#include "ScriptedUserInterface.h"
#include "TempCwd.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The desktop's language is read when the application object is made, in main(): set before it.
const bool german = [] {
    // Every variable that would take precedence over LANG is cleared, so the desktop language
    // comes from LANG alone; unsetenv on a name that is not set is not an error.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(name);
    // The lambda runs during this file's static initialisation, before main() makes the
    // application object. The result is kept so that the test can assert that the setting took
    // hold, instead of failing later on a misleading text.
    return setenv("LANG", "de_DE.UTF-8", 1) == 0;
}();

// One text from each kind of Qt dialog, so each comparison tells on its own whether Qt's catalogue
// reached that dialog.
struct QtTexts {
    QString cancel;     // a message box's Cancel button
    QString fontType;   // the file dialog's type of a TrueType font
    QString printTitle; // the print dialog's title
};

// What the program's own road to Qt's boxes and file dialogs shows.
QtTexts qtTexts(const QString& folder, const QString& screenshot)
{
    QtTexts texts;
    qrl::QtUserInterface dialogs;
    // The handler takes the Cancel button's text and rejects the box so that message() returns.
    // The mnemonic ampersand is removed so that a text such as "&Cancel" compares equal to
    // "Cancel".
    qrl::test::onNextModal([&texts](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts.cancel = box->button(QMessageBox::Cancel)->text().remove(QLatin1Char('&'));
            box->reject();
        }
    });
    // OkCancel is asked for so that the box has a Cancel button to read; the message text itself
    // does not matter.
    dialogs.message(QStringLiteral("?"), qrl::Buttons::OkCancel, qrl::Icon::Question, QString());
    qrl::test::onNextModal([&texts, &folder, &screenshot](QWidget* modal) {
        // Only a widget-based file dialog has a QFileSystemModel child. Without one, fontType
        // stays empty and the comparison with the expected type fails.
        auto* model = modal->findChild<QFileSystemModel*>();
        if (model) {
            QModelIndex type;
            // The model lists a folder asynchronously, so the check is repeated until the entry
            // for a.ttf has text in column 2, which is QFileSystemModel's type column. qWaitFor
            // gives up after its default timeout.
            const bool listed = QTest::qWaitFor([&] {
                type = model->index(folder + QStringLiteral("/a.ttf"), 2);
                return type.isValid() && !model->data(type).toString().isEmpty();
            });
            EXPECT_TRUE(listed);
            texts.fontType = model->data(type).toString();
            qrl::test::saveScreenshot(modal, screenshot);
        }
        static_cast<QDialog*>(modal)->reject();
    });
    qrl::FileDialogRequest request;
    request.directory = folder;
    dialogs.openFileName(request);
    QPrinter printer;
    // The title is set when the dialog is built, so it is read without showing the dialog, and no
    // modal handler is needed.
    texts.printTitle = QPrintDialog(&printer).windowTitle();
    return texts;
}

} // namespace

TEST(LanguageGui, QtsDialogsSpeakTheProgramsLanguageNotTheDesktops)
{
    ASSERT_TRUE(german);
    // QLocale::system() follows LANG as read at start-up; anything but German means the
    // environment was set too late.
    ASSERT_EQ(QLocale::system().language(), QLocale::German);
    qrl::test::TempCwd cwd;
    qrl::test::ScopedProfile profile;
    qrl::test::ScriptedUserInterface ui;
    const QString program = QString::fromStdString(cwd.path()) + QStringLiteral("/prog");
    const QString files = QString::fromStdString(cwd.path()) + QStringLiteral("/files");
    ASSERT_TRUE(QDir().mkpath(program) && QDir().mkpath(files));
    qrl::test::writeFile((files + QStringLiteral("/a.ttf")).toStdString(), "font");
    {
        // The first shell and application live in their own scope, so both are gone before the
        // second pair is made.
        RecordingShell shell;
        CQuorlyn32App app;
        ASSERT_TRUE(app.InitInstance(shell, program + QStringLiteral("/Quorlyn32"), {}));
        // Without a program catalogue, Qt's own catalogue is not loaded either, even on a German
        // desktop.
        EXPECT_FALSE(app.hasQtCatalogue());
        const QtTexts texts = qtTexts(files, QStringLiteral("file-dialog-english-on-german-desktop.png"));
        EXPECT_EQ(texts.cancel, QStringLiteral("Cancel"));
        EXPECT_EQ(texts.fontType, QStringLiteral("TrueType font"));
        EXPECT_EQ(texts.printTitle, QStringLiteral("Print"));
        app.ExitInstance();
    }
#ifndef QUORLYN_TEST_CATALOGUE
    GTEST_SKIP() << "lrelease was not found, so there is no test catalogue";
#else
    // The settings file and the catalogue are put beside the program path that InitInstance is
    // given below, so this second start finds both.
    qrl::test::writeFile((program + QStringLiteral("/Quorlyn32.ini")).toStdString(),
                         "[Settings]\ndefaultLanguage=7\n");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUORLYN_TEST_CATALOGUE), program + QStringLiteral("/QrlynDeu.qm")));
    RecordingShell shell;
    CQuorlyn32App app;
    ASSERT_TRUE(app.InitInstance(shell, program + QStringLiteral("/Quorlyn32"), {}));
    // The message names the system package, so a missing distribution package is told apart from a
    // fault in the program.
    ASSERT_TRUE(app.hasQtCatalogue()) << "Qt's German catalogue (qt6-translations-l10n) is missing";
    const QtTexts texts = qtTexts(files, QStringLiteral("file-dialog-german-catalogue.png"));
    EXPECT_EQ(texts.cancel, QStringLiteral("Abbrechen"));
    EXPECT_EQ(texts.fontType, QStringLiteral("TrueType-Schrift"));
    EXPECT_EQ(texts.printTitle, QStringLiteral("Drucken"));
    app.ExitInstance();
#endif
}
