/*
 * Runs one build of a project to a printer, a file or an export file, asking the user for anything
 * the target needs before any progress is shown. run() checks the project, asks for format
 * confirmation, an output path or an export path, then opens the monitor and calls BuildItems,
 * BuildSlots and either deliver() or WriteExportFile in that order. run() sets m_monitor and
 * m_context for each build, and deliver() and the progress callback read them, so those two only
 * work during run(). Refusals before the build set result.closeDialog to false so the dialog keeps
 * the user's choices.
 */
#include "BuildSession.h"

#include "BuildMessages.h"
#include "BuildMonitor.h"
#include "BuildSessionTextIds.h"
#include "BuildTarget.h"
#include "BuildWorkspace.h"
#include "CPrinterOutput.h"
#include "EngineDebugOutput.h"
#include "ExportFile.h"
#include "PrintingTextIds.h"
#include "ProjectTextIds.h"
#include "SlotCommands.h"
#include "SlotDelivery.h"
#include "Spooler.h"
#include "StringTable.h"
#include "UserInterface.h"

#include <QFile>

namespace qrl::build {

namespace {

// These are the title, filter, extension and default name of the save dialog, used only when
// options.outputPath is empty.
constexpr const char* kOutputTitle = "Save Build Output As";
constexpr const char* kOutputFilter = "Build output file (*.prn)|*.prn|All Files (*.*)|*.*||";
constexpr const char* kOutputExtension = ".prn";
constexpr const char* kOutputName = "bldout.prn";
constexpr const char* kProjectExtension = ".prj";

// The slot kind an item's resource is stored in on a card or disk.
int slotKindOf(ResourceKind kind)
{
    // Kinds outside the four listed map to 0, and ValidateProject skips the name check for those
    // items.
    switch (kind) {
    case kKindFont:
        return kSlotFonts;
    case kKindMacro:
        return kSlotMacros;
    case kKindForm:
        return kSlotForms;
    case kKindData:
        return kSlotProgramData;
    default:
        return 0;
    }
}

QByteArray nameOf(const BuildItem& item)
{
    return QByteArray::fromStdString(item.record.name);
}

// The first form marked as the power-on default, in project order.
QByteArray powerOnFormName(const BuildProject& project)
{
    // Only application forms with a nonzero automaticFlag count; the result is empty when there is
    // none.
    for (const BuildItem& item : project.items) {
        if (item.record.resourceType == kApplicationForm && item.record.automaticFlag != 0)
            return nameOf(item);
    }
    return {};
}

void showText(int id)
{
    qrl::ui().message(qrl::text(id), qrl::Buttons::Ok, qrl::Icon::Warning);
}

} // namespace

// The spooler may be null; deliver() then falls back to qrl::spooler().
BuildSession::BuildSession(qrl::Spooler* spooler) : m_spooler(spooler)
{
    connectEngineDebugOutput();
}

BuildSession::~BuildSession() = default;

// Checks run in this order: no items, then an unreadable data item, then a refused slot name. The
// first failure shows its message(s) and returns false.
bool BuildSession::ValidateProject(const BuildProject& project, const BuildOptions& options)
{
    if (project.items.empty()) {
        showText(ids::kNoResources);
        return false;
    }
    for (const BuildItem& item : project.items) {
        if (item.kind != kKindData)
            continue;
        // The file is opened only to prove it can be read. QFile closes it when it goes out of
        // scope.
        QFile file(item.path);
        if (!file.open(QIODevice::ReadOnly)) {
            showText(ids::kErrorOpeningFile);
            showText(ids::kProgramDataStructure);
            return false;
        }
    }
    if (!isPrinterTarget(options.target))
        return true;
    // Names become parameters of printer commands: refuse one that would break a command before
    // anything is built or sent.
    const CommandFamily family =
        commandFamily(options.target, options.cardType == QLatin1String(kCardCompact), options.tarnwick);
    for (const BuildItem& item : project.items) {
        const int kind = slotKindOf(item.kind);
        // Only the first refused name is reported.
        if (kind != 0 && checkSlotName(kind, nameOf(item), family) != NameCheck::Ok) {
            showNameRefused(nameOf(item));
            return false;
        }
    }
    return true;
}

QString BuildSession::defaultExportName(const QString& title)
{
    // Strips the extension case-insensitively: "Shop.PRJ" loses its 4 characters and becomes
    // "Shop", while "Shop.txt" is returned unchanged.
    if (title.endsWith(QLatin1String(kProjectExtension), Qt::CaseInsensitive))
        return title.left(title.size() - static_cast<qsizetype>(qstrlen(kProjectExtension)));
    return title;
}

bool BuildSession::confirmFormat(const BuildOptions& options) const
{
    // Returns true without asking when formatting was not requested or when the target and card
    // type have no warning text.
    if (!options.format)
        return true;
    int question = 0;
    if (options.target == BuildTarget::Disk)
        question = ids::kFormatDiskWarning;
    else if (options.target == BuildTarget::Card && options.cardType == QLatin1String(kCardCompact))
        question = ids::kFormatCompactFlashWarning;
    else if (options.target == BuildTarget::Card && options.cardType == QLatin1String(kCardJeida))
        question = ids::kFormatPcmciaWarning;
    else if (options.target == BuildTarget::Card && options.cardType == QLatin1String(kCardSram))
        question = ids::kFormatSramWarning;
    if (question == 0)
        return true;
    // Any answer other than Ok (for example Cancel) stops the build.
    return qrl::ui().message(qrl::text(question), qrl::Buttons::OkCancel, qrl::Icon::Warning) ==
           qrl::Answer::Ok;
}

bool BuildSession::chooseOutputFile(const BuildOptions& options, QString& path) const
{
    // A preset outputPath, as the bench's card build passes, skips the save dialog.
    if (!options.outputPath.isEmpty()) {
        path = options.outputPath;
        return true;
    }
    CPrinterOutput output(nullptr, m_spooler);
    output.setInitialDirectory(options.buildsDirectory);
    return output.SelectOutputFile(path, QString::fromLatin1(kOutputTitle),
                                   QString::fromLatin1(kOutputFilter), QString::fromLatin1(kOutputExtension),
                                   QString::fromLatin1(kOutputName));
}

BuildResult BuildSession::run(const BuildProject& project, const BuildOptions& options, BuildMonitor& monitor)
{
    m_monitor = &monitor;
    m_context = std::make_unique<BuildContextBlocks>();
    m_context->setProgressCallback(&BuildSession::BuildProgressCallback, this);
    BuildResult result;
    result.settings = project.settings;
    // A refusal before the build keeps the dialog open with what the user chose.
    if (!ValidateProject(project, options)) {
        result.closeDialog = false;
        return result;
    }
    BuildWorkspace workspace;
    QString outputPath;
    QString exportPath;
    bool toFile = false;
    if (isPrinterTarget(options.target)) {
        if (!confirmFormat(options)) {
            result.closeDialog = false;
            return result;
        }
        // Output goes to a file only when the chosen printer name equals the file-printer text;
        // the path is chosen before the monitor opens.
        toFile = options.printerName == qrl::text(ids::kFilePrinter);
        if (toFile && !chooseOutputFile(options, outputPath)) {
            result.closeDialog = false;
            return result;
        }
    } else {
        // Card images are only exported for the Jeida card type; other card types show a box and
        // leave the dialog open.
        if (options.target == BuildTarget::CardImage && options.cardType != QLatin1String(kCardJeida)) {
            qrl::ui().message(qrl::text(ids::kExportForCfNotImplemented), qrl::Buttons::Ok, qrl::Icon::None);
            result.closeDialog = false;
            return result;
        }
        exportPath = defaultExportName(project.title);
        if (!SelectExportFile(options, project.directory, exportPath)) {
            result.closeDialog = false;
            return result;
        }
    }

    // Failures from here on close the monitor without setting closeDialog to false; only a card
    // refusal below does that.
    monitor.open();
    monitor.stepIt();
    m_context->setStorageSize(project.settings);
    // The medium comes from the target every time, and the project takes it over.
    const StorageMedium medium = engineMedium(options.target, options.cardType, project.settings.m_medium);
    result.settings.m_medium = medium;
    // modified tells the caller that the returned settings carry a medium different from the
    // project's own.
    result.modified = medium != project.settings.m_medium;

    if (!workspace.enter()) {
        monitor.close();
        showText(ids::kFailedToBuild);
        return result;
    }
    if (!BuildItems(project, medium, workspace)) {
        monitor.close();
        return result;
    }
    monitor.resetPosition();
    // The progress callback later replaces this step with each weight it is given.
    monitor.setStep(25);
    const bool built = BuildSlots(medium);
    if (!built) {
        // Built, the slot images have taken the resource files in and the engine removed them.
        RemoveResources(m_context->get());
        monitor.close();
        showText(ids::kFailedToBuild);
        return result;
    }
    // Only WriteExportFile can set cardRefused, so printer targets never keep the dialog open this
    // way.
    bool cardRefused = false;
    if (isPrinterTarget(options.target))
        result.delivered = deliver(project, options, outputPath);
    else
        result.delivered =
            WriteExportFile(*m_context->get(), options, medium, exportPath, monitor, &cardRefused);
    // A card too small or without a size code is the user's choice in the dialog, as any refusal
    // before the build: the dialog stays open to choose another.
    if (cardRefused)
        result.closeDialog = false;
    // The slot and link lists are removed whether delivery succeeded or failed.
    RemoveSlotList(m_context->get());
    RemoveLinkList(m_context->get());
    // A failed delivery closes the monitor without a result box.
    if (!result.delivered) {
        monitor.close();
        return result;
    }
    monitor.fillBar();
    // The target and the file-or-spooler choice pick the result text. A waiting text set on the
    // monitor by this point replaces it.
    monitor.showResult(options.target, toFile ? BuildProgress::kToFile : BuildProgress::kToSpooler);
    return result;
}

bool BuildSession::deliver(const BuildProject& project, const BuildOptions& options,
                           const QString& outputPath)
{
    DeliveryOptions delivery;
    delivery.target = options.target;
    // compactFlash is true only for the compact card type string.
    delivery.compactFlash = options.cardType == QLatin1String(kCardCompact);
    delivery.format = options.format;
    delivery.ignoreProtection = options.ignoreProtection;
    delivery.protectAfter = options.protectAfter;
    delivery.tarnwick = options.tarnwick;
    delivery.writeProtection = options.writeProtection;
    delivery.powerOnForm = powerOnFormName(project);
    SlotDelivery writer(*m_context->get(), delivery, *m_monitor);
    // A non-empty path means the file printer was chosen in run(). Otherwise the slots go to the
    // named printer through the injected spooler or the global one.
    if (!outputPath.isEmpty())
        return writer.WriteSlotsToFile(outputPath);
    return writer.WriteSlotsToPrinter(m_spooler ? *m_spooler : qrl::spooler(), options.printerName);
}

// run() registers this with the session as user data; the name argument is ignored. Each call sets
// the step to the weight, sets the building-slots status text and advances the bar once. A null
// session or monitor makes the call do nothing.
void BuildSession::BuildProgressCallback(const char*, int weight, void* user)
{
    auto* session = static_cast<BuildSession*>(user);
    if (!session || !session->m_monitor)
        return;
    session->m_monitor->setStep(weight);
    session->m_monitor->setStatusText(qrl::text(ids::kStatusBuildingSlots));
    session->m_monitor->stepIt();
}

} // namespace qrl::build
