/*
 * Runs one pass over a PCL soft font. The escape scanner yields each escape in file order, and
 * handle() acts on four keys: font ID, font header, character code and character download; any
 * other escape is passed over with success. In the resource pass, a header or a code selection
 * first finishes the character in progress, and the end of the input finishes the last one. The
 * first command that fails ends the pass.
 */
#include "PclFontReader.h"

#include "FontDiagnostics.h"
#include "PclEscapeScanner.h"
#include "PclFontDescriptor.h"

namespace vintrel {
namespace {

bool readHeader(FontState& state, const PclCommandData& data, PclFontKind kind)
{
    // In the resource pass the character opened by the previous download is finished before a
    // header or a new code changes the state; a failure there fails this command.
    if (state.mode == FontMode::Resource && !finishPclCharacter(state, kind))
        return false;
    const bool describe = state.mode == FontMode::Describe;
    if (!readPclDescriptor(state, data.bytes,
                           describe ? FontFunction::SetFontDescriptorSFA : FontFunction::SetFontDescriptor))
        return false;
    // The font is described by its first header.
    if (describe && state.description.empty())
        state.description = describePclFont(state).formatPcl();
    return true;
}

bool selectCode(FontState& state, std::int64_t code, PclFontKind kind)
{
    if (state.mode == FontMode::Resource && !finishPclCharacter(state, kind))
        return false;
    const bool describe = state.mode == FontMode::Describe;
    CodeRecord* record = state.codes.find(code);
    // A code that the table does not hold clears the selection to -1, and the result of
    // reportFailure becomes the command's result; which function is reported depends on whether
    // the pass is describing.
    if (!record) {
        state.currentCode = -1;
        return reportFailure(state, describe ? FontFunction::SetCharacterCode : FontFunction::SetFirstLast,
                             0);
    }
    state.currentCode = static_cast<int>(code);
    // Every pass but Describe notes the code as seen; only the collect pass also marks the record
    // present.
    if (!describe)
        state.codes.noteSeen(state.currentCode);
    if (state.mode == FontMode::Collect)
        record->present = true;
    return true;
}

bool handle(FontState& state, PclEscapeScanner& scanner, const PclEscape& escape, PclFontKind kind)
{
    switch (escape.key) {
    case kPclFontIdKey:
        state.fontId = escape.value;
        return true;
    case kPclFontHeaderKey:
        // Only the first kPclDescriptorMax bytes of the header are kept, but the whole announced
        // length is consumed, so the scan resumes after the header however long it is.
        return readHeader(state, scanner.takeData(escape.value, kPclDescriptorMax), kind);
    case kPclCharacterCodeKey:
        return selectCode(state, escape.value, kind);
    case kPclCharacterDownloadKey:
        // Only the resource pass uses a character's data; the other passes leave it unread.
        if (state.mode != FontMode::Resource) {
            // Skipping the announced bytes keeps the glyph data from being scanned as escape
            // sequences.
            scanner.skipData(escape.value);
            return true;
        }
        return downloadPclCharacter(state, kind, scanner.takeData(escape.value));
    default:
        return true;
    }
}

} // namespace

bool readPclFont(FontState& state, const FontBytes& font, PclFontKind kind, FontMode mode)
{
    // The code table has 256 entries for a bitmap font and 512 for a scalable one.
    beginPass(state, mode, kind == PclFontKind::Bitmap ? kPclBitmapCodes : kPclScalableCodes);
    PclEscapeScanner scanner(font);
    PclEscape escape;
    bool ok = true;
    while (ok && scanner.next(escape))
        ok = handle(state, scanner, escape, kind);
    // The last character has no following header or code to finish it, so the resource pass
    // finishes it here, but only if no command failed.
    if (ok && mode == FontMode::Resource)
        ok = finishPclCharacter(state, kind);
    if (!ok && kind == PclFontKind::Scalable)
        reportFailure(state, FontFunction::GetPCLEOFont, 1);
    return ok;
}

} // namespace vintrel
