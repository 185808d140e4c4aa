/*
 * Turns a sent job's outcome into what the user is told, and waits for that outcome. outcomeReport
 * picks text, detail and icon from the fate, using waitingText for a waiting job, and showOutcome
 * puts the report in an OK box. followJob runs SpoolJob::follow on a worker thread while a local
 * event loop runs on the application thread; the worker quits that loop once it has the outcome.
 */
#include "JobOutcomeText.h"

#include "PrintingTextIds.h"
#include "StringTable.h"
#include "TextFormat.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <thread>

namespace qrl::printing {

OutcomeReport outcomeReport(const qrl::JobOutcome& outcome, const QString& deliveredText,
                            const QString& failedText)
{
    switch (outcome.fate) {
    case qrl::JobOutcome::Fate::Delivered:
        break;
    case qrl::JobOutcome::Fate::Waiting:
        return {waitingText(outcome), {}, qrl::Icon::Warning};
    case qrl::JobOutcome::Fate::Failed:
        return {failedText, QString::fromStdString(outcome.text), qrl::Icon::Warning};
    }
    // Reached by a Delivered fate, which breaks out of the switch, and by any fate value the
    // switch does not list.
    return {deliveredText, {}, qrl::Icon::Information};
}

QString waitingText(const qrl::JobOutcome& outcome)
{
    return qrl::formatText(qrl::text(ids::kJobWaiting), {QString::fromStdString(outcome.text)});
}

void showOutcome(const OutcomeReport& report)
{
    qrl::ui().messageWithDetail(report.text, report.detail, qrl::Buttons::Ok, report.icon);
}

qrl::JobOutcome followJob(qrl::SpoolJob& job)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application, or off its thread, no event loop has to be kept running, so the
    // caller blocks on the follow itself.
    if (!app || QThread::currentThread() != app->thread())
        return job.follow();
    QEventLoop loop;
    qrl::JobOutcome outcome;
    std::thread follower([&] {
        outcome = job.follow();
        // Queued: delivered by the loop below once it runs, also when the follow ends first.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The worker holds `outcome` and `loop` by reference, so it must be joined before they go out
    // of scope.
    follower.join();
    return outcome;
}

} // namespace qrl::printing
