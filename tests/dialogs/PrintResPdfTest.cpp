/*
 * Checks CPrintRes output in two ways. First, a laid-out list is printed to real PDF files through
 * QPrinter; the tests count the page objects, check that a printer with no writable output fails,
 * and check that the fonts' character maps contain no ligature glyphs. Second, one page is painted
 * onto an A4 image at 300 dpi, and the dark pixels are scanned to find where the ink lies and to
 * check that long texts stop inside their columns. The helpers at the top build rows and scan
 * images; characterMaps pulls the character-map streams out of the PDF bytes.
 */
#include "CPrintRes.h"
#include "Screenshot.h"
#include "TempCwd.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>

using namespace qrl::printres;

namespace {

std::vector<Row> rows(int count)
{
    std::vector<Row> out;
    for (int i = 0; i < count; ++i)
        out.push_back({QStringLiteral("item%1").arg(i), 10, kKindFont, QStringLiteral("/res/item%1").arg(i)});
    return out;
}

// The ink of a rendered page inside a rectangle of image pixels.
bool hasInk(const QImage& image, const QRect& area)
{
    // Clipping keeps every pixel() call inside the image; an area wholly outside gives an empty r,
    // so the loops never run and the result is false.
    const QRect r = area.intersected(image.rect());
    // right() and bottom() are inclusive in QRect, hence <= rather than <.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

QRect inkBounds(const QImage& image)
{
    // Starts as a null QRect; uniting a null rect with a pixel rect gives that pixel rect, so an
    // all-white image returns a null rect.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int pageObjects(const std::string& pdf)
{
    // Latin-1 maps each byte to one character, so binary stream data cannot break the search.
    const QString text = QString::fromLatin1(pdf.data(), qsizetype(pdf.size()));
    // The [^s] keeps out the page-tree node "/Type /Pages" and counts only leaf pages, so
    // "/Type/Pages" does not match but "/Type /Page\n" does. A match needs one character after
    // "Page".
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace

TEST(PrintResPdf, PrintsOnePageObjectPerLaidOutPage)
{
    qrl::test::TempDirectory dir;
    // 0 checks an empty list, and 57 is the row count the A4 test below fills one page with; 58 is
    // one more than that. Each case is compared with whatever pageCount layOut reports.
    for (const int count : {0, 57, 58}) {
        const std::string path = dir.path() + "/list" + std::to_string(count) + ".pdf";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        const Layout layout = layOut(rows(count));
        ASSERT_TRUE(CPrintRes::printLayout(printer, layout)) << count;
        EXPECT_EQ(printer.docName(), QStringLiteral("List Resources in the Project"));
        const std::string pdf = qrl::test::readFile(path);
        // rfind from position 0 returns 0 only when the file begins with the "%PDF" header.
        ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
        EXPECT_EQ(pageObjects(pdf), layout.pageCount) << count;
    }
}

TEST(PrintResPdf, PrinterThatCannotStartFails)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The output directory does not exist, so the printer cannot open its file and printLayout
    // must report false.
    printer.setOutputFileName(QStringLiteral("/nonexistent-dir/list.pdf"));
    EXPECT_FALSE(CPrintRes::printLayout(printer, layOut(rows(3))));
}

TEST(PrintResPdf, AFullPageFillsAnA4SheetAndLongTextsStayInTheirColumns)
{
    // A4 at 300 dpi: one layout unit is half a pixel.
    constexpr int kDpi = 300;
    // 2480 × 3508 pixels is A4 at 300 dpi, and 11811 dots per metre is 300 dpi (300 / 0.0254), so
    // the image reports the same resolution that paintPage is given.
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    page.fill(Qt::white);
    std::vector<Row> list = rows(57);
    // A 200-character name, the largest 32-bit size and a path of more than 300 characters push
    // every column past its width.
    list[0].name = QString(200, QLatin1Char('W'));
    list[0].fileSize = 4294967295u;
    list[1].path =
        QStringLiteral("/srv/resources/") + QString(300, QLatin1Char('d')) + QStringLiteral("/end.sfp");
    {
        // The painter lives in its own block so that painting has ended before the image is saved
        // and scanned.
        QPainter painter(&page);
        CPrintRes::paintPage(painter, layOut(list), 0, kDpi);
    }
    qrl::test::saveScreenshot(page, QStringLiteral("printed_list_a4_300dpi.png"));

    const QRect ink = inkBounds(page);
    // With two layout units per pixel, 100 px is 200 units from the left edge; the margin bounds
    // below halve the unit values given in their messages in the same way.
    EXPECT_NEAR(ink.left(), 100, 3);
    EXPECT_NEAR(ink.right(), 2100, 3) << "the rule and the paths end at x 4200";
    EXPECT_NEAR(ink.top(), 70, 10) << "the title stands at y 140";
    EXPECT_GT(ink.bottom(), 3070) << "the last row stands at y 6140";
    EXPECT_LT(ink.bottom(), 3120);
    // Long texts end before the gap in front of the next column; the next column is still printed.
    const auto rowBand = [](int y, int x1, int x2) { return QRect(x1 / 2, y / 2, (x2 - x1) / 2, 45); };
    // Row 0 (y 540) must be blank in the gap from 1165 to 1198 units, yet still show ink in the
    // Size column from 1200 and the column at 1700. Row 1 (y 640) must be blank past the rule.
    EXPECT_FALSE(hasInk(page, rowBand(540, 1165, 1198))) << "the name runs into the Size column";
    EXPECT_TRUE(hasInk(page, rowBand(540, 1200, 1400)));
    EXPECT_TRUE(hasInk(page, rowBand(540, 1700, 1900)));
    EXPECT_FALSE(hasInk(page, rowBand(640, 4206, 4960))) << "the path runs past the rule";
}

namespace {

// The text of every stream of a PDF that is a character map (glyph to text), compressed or not.
QByteArray characterMaps(const std::string& pdf)
{
    const QByteArray bytes(pdf.data(), qsizetype(pdf.size()));
    QByteArray maps;
    // The PDF keyword "stream" is followed by CRLF or LF before the data. An occurrence with
    // neither is passed over by the continue.
    for (qsizetype at = bytes.indexOf("stream"); at >= 0; at = bytes.indexOf("stream", at + 1)) {
        // 6 is the length of "stream".
        qsizetype begin = at + 6;
        if (bytes.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (bytes.mid(begin, 1) == "\n")
            begin += 1;
        else
            continue; // "endstream"
        const qsizetype end = bytes.indexOf("endstream", begin);
        if (end < 0)
            break;
        const QByteArray raw = bytes.mid(begin, end - begin);
        // The last "obj" before the keyword opens this object, so the text from there up to
        // "stream" is its dictionary, where a /FlateDecode filter would be named.
        const qsizetype dictionary = bytes.lastIndexOf("obj", at);
        const bool compressed = bytes.mid(dictionary, at - dictionary).contains("/FlateDecode");
        // qUncompress reads zlib data behind a four-byte size hint; it grows a hint too small.
        const QByteArray text = compressed ? qUncompress(QByteArray("\x00\x01\x00\x00", 4) + raw) : raw;
        // Only character-map streams are kept. Upper-casing makes hex codes compare in one case,
        // so "<fb01>" becomes "<FB01>".
        if (text.contains("begincmap"))
            maps += text.toUpper();
        // Puts at on the last character of "endstream", so the next search starts just past it and
        // skips the "stream" inside "endstream".
        at = end + qsizetype(std::strlen("endstream")) - 1;
    }
    return maps;
}

} // namespace

TEST(PrintResPdf, NamesAndPathsStaySearchableWithoutLigatures)
{
    qrl::test::TempDirectory dir;
    const std::string path = dir.path() + "/list.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    // Every name and path holds the letter runs fi, ff, fl or ffi that a font could set as
    // ligatures.
    const std::vector<Row> list = {
        {QStringLiteral("firmware"), 10, kKindData, QStringLiteral("/srv/firmware/fix-flash.prg")},
        {QStringLiteral("official"), 10, kKindForm, QStringLiteral("/srv/forms/office-file.prn")},
    };
    ASSERT_TRUE(CPrintRes::printLayout(printer, layOut(list)));
    const QByteArray maps = characterMaps(qrl::test::readFile(path));
    // <0066> is the hex code of the letter f; without it, the ligature checks below would pass on
    // an empty map.
    ASSERT_TRUE(maps.contains("<0066>")) << "no character map of the letter f was found";
    // A ligature's glyph maps to one character (U+FB00 to U+FB06) that a search for "fi" misses.
    for (const char* ligature : {"<FB00>", "<FB01>", "<FB02>", "<FB03>", "<FB04>"})
        EXPECT_FALSE(maps.contains(ligature)) << ligature;
}
