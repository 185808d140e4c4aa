// The bitmap-to-macro dialog: what it shows per image type, its widgets mapped to the form, OK
// blocked by every refusal, "&Save macro..." through the raster library, the placement.
#include "BitmaptoMacroDlg.h"

#include "BitmapImages.h"
#include "BitmapToMacroHeader.h"
#include "BmpBuilder.h"
#include "FileMessages.h"
#include "ProjectTestSupport.h"
#include "Screenshot.h"
#include "StringTable.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// Fixture for the bitmap-to-macro dialog. Each test opens a dialog through open() and then drives
// its widgets by object name. doc is the project that the dialog checks macro names and files
// against. dlg is replaced on every open(), so a loop gets a fresh dialog for each case. makeFile,
// dirPath, profile and ui are used through the ProjectTest base.
class BitmapDlgTest : public qrl::test::ProjectTest {
protected:
    // Opens the dialog as the add road does, for an image file of the given bytes.
    void open(int imageType, const std::string& bytes, const char* name = "picture.bmp")
    {
        // The request carries the image path and type. openingForm turns it into the form the
        // dialog starts from, with the default macro file taken from the macros directory.
        CQuorlyn32Doc::BitmapToMacroRequest request;
        request.path = makeFile(name, bytes);
        request.imageType = imageType;
        BitmapToMacroForm form = qrl::bitmapmacro::openingForm(request, qrl::context().directories.macros);
        // The header must read with result 0 before a dialog is built. A nonzero result fails the
        // test and leaves this helper before the dialog is made.
        ASSERT_EQ(qrl::bitmapmacro::readImageHeader(form), 0);
        dlg = std::make_unique<BitmaptoMacroDlg>(form, &doc);
    }
    template <typename T>
    T* find(const char* name) const
    {
        // findChild searches the whole widget tree by object name. The expectation puts a missing
        // name into the failure output, but the null pointer is still returned to the caller.
        T* w = dlg->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QCheckBox* check(const char* name) const { return find<QCheckBox>(name); }
    // Fills the entries so that OK passes.
    void fillGood()
    {
        // The "relative file" refusal below shows that a bare file name is turned down, so the
        // macro file is built from dirPath() to make it absolute.
        edit("macroNameEdit")->setText(QStringLiteral("logo"));
        edit("macroFileEdit")->setText(dirPath() + QStringLiteral("/logo.mcr"));
    }
    // result() only reads Accepted once accept() has got past every check; a refused accept()
    // leaves it as it was.
    bool accepted() const { return dlg->result() == QDialog::Accepted; }

    qrl::test::CheckedDoc doc;
    std::unique_ptr<BitmaptoMacroDlg> dlg;
};

// Builds a 100×100, 1-bit bitmap with a two-entry palette. The pixel index flips every 10 pixels
// in each direction. For example, (x=15, y=3) gives 1+0=1, which is odd, so index 1; (x=15, y=12)
// gives 1+1=2, which is even, so index 0. The result is a checkerboard of 10-pixel squares, so the
// preview has something to draw.
std::string squareBmp()
{
    qrl::test::BmpImage image;
    image.width = 100;
    image.height = 100;
    image.bitCount = 1;
    image.palette = {0x000000, 0xFFFFFF};
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            image.pixels.push_back(((x / 10 + y / 10) % 2) ? 1u : 0u);
    return qrl::test::encodeBmp(image);
}

TEST_F(BitmapDlgTest, ABitmapOpensWithItsSizesAndFollowsUnitAndResolution)
{
    open(1, squareBmp());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Convert Bitmap to Tellurade macro"));
    EXPECT_EQ(find<QGroupBox>("imageGroup")->title(), QStringLiteral("The file appears to be a Bitmap file"));
    EXPECT_EQ(label("pixelWidthLabel"), QStringLiteral("100"));
    // 3.39 cm is what 100 pixels come to at 75 per inch (100 / 75 × 2.54 ≈ 3.387), rounded to two
    // places.
    EXPECT_EQ(label("outputWidthLabel"), QStringLiteral("3.39"));
    EXPECT_EQ(label("outputHeightLabel"), QStringLiteral("3.39"));
    EXPECT_EQ(label("positionXUnit"), QStringLiteral("cm"));
    EXPECT_EQ(edit("macroFileEdit")->text(), dirPath() + QStringLiteral("/picture.mcr"));
    EXPECT_EQ(label("sourcePathLabel"), dirPath() + QStringLiteral("/picture.bmp"));
    // The position entries and the orientation boxes stay disabled until their check boxes are
    // set. For a bitmap, the size is shown as computed labels, not typed into edits.
    EXPECT_FALSE(edit("positionXEdit")->isEnabled());
    EXPECT_FALSE(check("portraitCheck")->isEnabled());
    EXPECT_TRUE(edit("outputWidthEdit")->isHidden());
    EXPECT_FALSE(find<QLabel>("previewLabel")->pixmap().isNull());
    // The dialog is shown before the screenshot so that its layout has been done.
    dlg->show();
    qrl::test::saveScreenshot(dlg.get(), QStringLiteral("bitmap-to-macro-bmp.png"));

    // Changing the unit or resolution combo recomputes the size labels at once, with no OK needed.
    // The unit name also follows into the position unit labels.
    find<QComboBox>("unitCombo")->setCurrentIndex(BitmapToMacroForm::kDots);
    find<QComboBox>("resolutionCombo")->setCurrentIndex(5);
    EXPECT_EQ(label("outputWidthLabel"), QStringLiteral("100.00"));
    EXPECT_EQ(label("outputHeightUnit"), QStringLiteral("dots"));
    find<QComboBox>("unitCombo")->setCurrentIndex(BitmapToMacroForm::kInches);
    find<QComboBox>("resolutionCombo")->setCurrentIndex(4);
    // 0.33 inches matches 100 pixels at 300 per inch.
    EXPECT_EQ(label("outputWidthLabel"), QStringLiteral("0.33"));
    EXPECT_EQ(label("positionYUnit"), QStringLiteral("inches"));
}

TEST_F(BitmapDlgTest, JpegAndTiffLayoutsLetTheSizeBeTyped)
{
    // Each layout pairs an image type with its bytes and with the string-table ids of the expected
    // title and group caption.
    const struct {
        int type;
        std::string bytes;
        int title;
        int caption;
    } layouts[] = {{2, qrl::test::jfifJpeg(300), 2470, 2472}, {3, qrl::test::littleEndianTiff(), 2473, 2474}};
    // open() replaces the dialog on each pass, so after the loop dlg is the TIFF one (type 3), and
    // the rest of the test runs on it.
    for (const auto& l : layouts) {
        open(l.type, l.bytes, "picture.img");
        EXPECT_EQ(dlg->windowTitle(), qrl::text(l.title));
        EXPECT_EQ(find<QGroupBox>("imageGroup")->title(), qrl::text(l.caption));
        // For these types, the colour box and the computed size and resolution labels are hidden.
        // The size is typed into edits instead, and an information note is shown.
        EXPECT_TRUE(check("colourCheck")->isHidden());
        EXPECT_TRUE(find<QLabel>("outputWidthLabel")->isHidden());
        EXPECT_TRUE(find<QLabel>("resolutionXLabel")->isHidden());
        EXPECT_FALSE(edit("outputWidthEdit")->isHidden());
        EXPECT_FALSE(find<QLabel>("infoLabel")->isHidden());
        EXPECT_EQ(label("infoLabel"), qrl::text(2471));
    }
    dlg->show();
    qrl::test::saveScreenshot(dlg.get(), QStringLiteral("bitmap-to-macro-tiff.png"));

    // A width alone is no size: the macro is sized when it is called.
    fillGood();
    // Only the width is typed. Per the comment above, the request's width stays the "%1"
    // placeholder rather than "4".
    edit("outputWidthEdit")->setText(QStringLiteral("4"));
    dlg->accept();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(dlg->macroRequest().width, QStringLiteral("%1"));
    // colour comes out as 1 even though the colour box is hidden for this type.
    EXPECT_EQ(dlg->macroRequest().colour, 1);
    EXPECT_EQ(dlg->macroRequest().imageType, 3);
}

TEST_F(BitmapDlgTest, WidgetsMapToTheFormAndOkHandsTheResults)
{
    open(1, qrl::test::monochromeBmp());
    fillGood();
    // Its two-line label is read as one line.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(check("colourCheck"))->text(QAccessible::Name),
              QStringLiteral("Create color raster data for Color Printer"));
    check("colourCheck")->setChecked(true);
    find<QComboBox>("unitCombo")->setCurrentIndex(BitmapToMacroForm::kInches);
    find<QComboBox>("resolutionCombo")->setCurrentIndex(3);
    check("positionCheck")->setChecked(true);
    EXPECT_TRUE(edit("positionXEdit")->isEnabled());
    // A comma decimal is kept as typed in the form; the request built on OK carries "1.5".
    edit("positionXEdit")->setText(QStringLiteral("1,5"));
    edit("positionYEdit")->setText(QStringLiteral("2"));
    check("orientationCheck")->setChecked(true);
    // Portrait and landscape act as a pair. Clicking landscape after portrait clears portrait,
    // which gives landscapeFlag 1 and orientation 2 in the request.
    check("portraitCheck")->click();
    check("landscapeCheck")->click();
    EXPECT_FALSE(check("portraitCheck")->isChecked());

    const BitmapToMacroForm form = dlg->form();
    EXPECT_EQ(form.macroName, QStringLiteral("logo"));
    EXPECT_EQ(form.colourFlag, 1);
    EXPECT_EQ(form.unitIndex, BitmapToMacroForm::kInches);
    EXPECT_EQ(form.resolutionIndex, 3);
    EXPECT_EQ(form.positionFlag, 1);
    EXPECT_EQ(form.positionXText, QStringLiteral("1,5"));
    EXPECT_EQ(form.landscapeFlag, 1);

    // The add button is the route to OK here, so it passes through the same checks as accept().
    find<QPushButton>("addButton")->click();
    ASSERT_TRUE(accepted());
    const CQuorlyn32Doc::BitmapToMacroRequest& r = dlg->macroRequest();
    EXPECT_EQ(r.path, dirPath() + QStringLiteral("/logo.mcr"));
    // The macro name is upper-cased in the request.
    EXPECT_EQ(r.macroName, QStringLiteral("LOGO"));
    // Resolution index 3 comes out as "200" in the request.
    EXPECT_EQ(r.resolution, QStringLiteral("200"));
    EXPECT_EQ(r.unit, QStringLiteral("Inches"));
    EXPECT_EQ(r.positionX, QStringLiteral("1.5"));
    EXPECT_EQ(r.positionY, QStringLiteral("2"));
    EXPECT_EQ(r.width, QStringLiteral("%1"));
    EXPECT_EQ(r.orientation, 2);
    EXPECT_EQ(r.colour, 1);
    // OK only fills the request. The macro file itself is written by "&Save macro...", never by
    // OK.
    EXPECT_FALSE(QFile::exists(r.path)); // OK writes no file
    // Closing the dialog with OK stores its window placement in the profile.
    EXPECT_TRUE(profile.contains(QString::fromLatin1(BitmaptoMacroDlg::kPlacementSection),
                                 QStringLiteral("WinPlacement")));
    // A passing OK shows no message box.
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(BitmapDlgTest, EveryRefusalKeepsTheDialogOpen)
{
    ResourceKind macroKind = kKindFont;
    // A macro file is added to the project so that the name and file cases below have something to
    // collide with. "used" and "USED.mcr" match it with a different case, so both matches are
    // checked without regard to case.
    ASSERT_TRUE(doc.AddFile(makeFile("used.mcr", "!R!MCRO USED;ENDM;EXIT;"), macroKind));
    const struct {
        const char* name;
        std::function<void()> change;
        QString message;
    } cases[] = {
        {"no name", [this] { edit("macroNameEdit")->clear(); }, qrl::text(2378)},
        {"name in project", [this] { edit("macroNameEdit")->setText(QStringLiteral("used")); },
         qrl::text(3013)},
        {"file in project",
         [this] { edit("macroFileEdit")->setText(dirPath() + QStringLiteral("/USED.mcr")); },
         qrl::text(3014)},
        {"relative file", [this] { edit("macroFileEdit")->setText(QStringLiteral("logo.mcr")); },
         qrl::text(3012)},
        {"too big",
         [this] {
             check("positionCheck")->setChecked(true);
             edit("positionXEdit")->setText(QStringLiteral("42"));
         },
         QStringLiteral("Too big value.\r\nPlease check the value")},
    };
    // Every case reopens the dialog and fills it so that OK would pass. ui is cleared so that only
    // the refusal's message is recorded; then the one change is applied.
    for (const auto& c : cases) {
        open(1, qrl::test::monochromeBmp());
        fillGood();
        ui.clear();
        c.change();
        dlg->accept();
        // A refused OK leaves the result unaccepted and shows exactly one message, the one named
        // for that case.
        EXPECT_FALSE(accepted()) << c.name;
        EXPECT_EQ(ui.texts(), QStringList{c.message}) << c.name;
    }
}

TEST_F(BitmapDlgTest, NumberEntriesRefuseLettersAsTheyAreTyped)
{
    open(2, qrl::test::jfifJpeg(300), "picture.jpg");
    check("positionCheck")->setChecked(true);
    // "1a" is refused as it is typed: the entry is emptied and one message is shown. "2,5" is
    // kept, since a comma counts as a decimal separator here.
    edit("positionXEdit")->setText(QStringLiteral("1a"));
    edit("outputHeightEdit")->setText(QStringLiteral("2,5"));
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(3041)});
    EXPECT_TRUE(edit("positionXEdit")->text().isEmpty());
    EXPECT_EQ(edit("outputHeightEdit")->text(), QStringLiteral("2,5"));
}

TEST_F(BitmapDlgTest, AnExistingMacroFileIsOnlyReplacedAfterTheQuestion)
{
    open(1, qrl::test::monochromeBmp());
    fillGood();
    const QString macro = makeFile("logo.mcr", "earlier");
    // The first answer is Cancel. The OK/Cancel question names the existing file, and cancelling
    // keeps the dialog open.
    ui.answer(qrl::Answer::Cancel);
    dlg->accept();
    EXPECT_FALSE(accepted());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].buttons, qrl::Buttons::OkCancel);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Macro file name: ") + macro +
                                      QStringLiteral("\r\n\r\nFile is already available. Overwrite?"));
    // Answering Ok lets OK pass. The file still holds "earlier", because OK writes no file.
    ui.answer(qrl::Answer::Ok);
    dlg->accept();
    EXPECT_TRUE(accepted());
    EXPECT_EQ(qrl::test::readFile(macro.toStdString()), "earlier");
}

TEST_F(BitmapDlgTest, SaveMacroWritesTheFileAndStaysOpen)
{
    open(1, qrl::test::paletteBmp(2));
    fillGood();
    const QString chosen = dirPath() + QStringLiteral("/saved.mcr");
    // ui.file scripts the path the save dialog will return.
    ui.file(chosen);
    find<QPushButton>("saveMacroButton")->click();
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(2460)});
    ASSERT_EQ(ui.dialogs().size(), 1);
    // The save dialog opens on the path in the macro file entry, with the "mcr" suffix and the
    // macro filter.
    EXPECT_EQ(ui.dialogs()[0].request.fileName, dirPath() + QStringLiteral("/logo.mcr"));
    EXPECT_EQ(ui.dialogs()[0].request.defaultSuffix, QStringLiteral("mcr"));
    EXPECT_EQ(ui.dialogs()[0].request.filter, qrl::text(2300));
    // The chosen path is written back into the entry. The file starts with the upper-cased macro
    // name, and the dialog stays open.
    EXPECT_EQ(edit("macroFileEdit")->text(), chosen);
    EXPECT_EQ(qrl::test::readFile(chosen.toStdString()).rfind("!R!MCRO LOGO;", 0), 0u);
    EXPECT_NE(dlg->result(), QDialog::Accepted);

    // A two-colour image makes no colour macro: the library's reason, then the failure.
    ui.clear();
    // A colour macro asked of a two-colour palette image fails. Two messages appear, the library's
    // reason first and then the save failure, and no file is created.
    check("colourCheck")->setChecked(true);
    ui.file(dirPath() + QStringLiteral("/colour.mcr"));
    find<QPushButton>("saveMacroButton")->click();
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_TRUE(ui.texts()[0].contains(qrl::text(2388)));
    EXPECT_EQ(ui.texts()[1], qrl::text(2461));
    EXPECT_FALSE(QFile::exists(dirPath() + QStringLiteral("/colour.mcr")));
}

TEST_F(BitmapDlgTest, AMacroFileThatIsTheImageIsRefusedAndTheImageKept)
{
    const std::string jpeg = qrl::test::jfifJpeg(300);
    open(2, jpeg, "picture.jpg");
    dlg->show();
    const QString image = dirPath() + QStringLiteral("/picture.jpg");
    // "sub" is created so that the path through "sub/.." names a real directory. With the direct
    // path and the symlink, it gives three spellings of one image file.
    QDir(dirPath()).mkdir(QStringLiteral("sub"));
    QFile::link(image, dirPath() + QStringLiteral("/link.mcr"));
    const QString spellings[] = {image, dirPath() + QStringLiteral("/link.mcr"),
                                 dirPath() + QStringLiteral("/sub/../picture.jpg")};
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        ui.clear();
        // Each spelling is refused on OK: the dialog stays visible with one message.
        edit("macroNameEdit")->setText(QStringLiteral("logo"));
        edit("macroFileEdit")->setText(spelling);
        find<QPushButton>("addButton")->click();
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(ui.texts(), QStringList{qrl::text(9080)});
        if (spelling == spellings[0])
            qrl::test::saveScreenshot(dlg.get(), QStringLiteral("bitmap-to-macro-file-is-image.png"));

        // The file chosen in the save dialog passes the same check.
        ui.clear();
        // The entry is set to a good path so that only the path picked in the save dialog is under
        // test. That path gets the same refusal, then the save failure, and the image bytes stay
        // as they were.
        edit("macroFileEdit")->setText(dirPath() + QStringLiteral("/logo.mcr"));
        ui.file(spelling);
        find<QPushButton>("saveMacroButton")->click();
        EXPECT_EQ(ui.texts(), (QStringList{qrl::text(9080), qrl::text(2461)}));
        EXPECT_EQ(qrl::test::readFile(image.toStdString()), jpeg);
    }
    // The symlink is still a symlink after both refusals, so neither the link nor the image behind
    // it was replaced.
    EXPECT_TRUE(QFileInfo(dirPath() + QStringLiteral("/link.mcr")).isSymLink());
}

TEST_F(BitmapDlgTest, AnUnreadableHeaderEndsBeforeTheDialog)
{
    CQuorlyn32Doc::BitmapToMacroRequest request;
    // The JPEG is cut to 20 bytes so that its header cannot be read.
    request.path = makeFile("short.jpg", qrl::test::jfifJpeg(300).substr(0, 20));
    request.imageType = 2;
    const QString section = QString::fromLatin1(BitmaptoMacroDlg::kPlacementSection);
    const QString placement = profile.getString(section, QStringLiteral("WinPlacement"));
    // run() reads the header before building the dialog. When the header can't be read, run()
    // returns false after one file message, and the stored placement stays as it was because no
    // dialog was shown.
    EXPECT_FALSE(BitmaptoMacroDlg::run(nullptr, doc, request));
    EXPECT_EQ(ui.texts(), QStringList{fileMessageText(2400, 2430, 2401, request.path)});
    EXPECT_EQ(profile.getString(section, QStringLiteral("WinPlacement")), placement);
}

} // namespace
