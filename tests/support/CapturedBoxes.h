#pragma once

#include "QtUserInterface.h"
#include "Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace qrl::test {

// The program's own Qt message boxes, installed while it lives. After captureAs(name) the next box
// that comes up is grabbed into the screenshots as `name`, its text and the detail beneath it are
// kept, and it is answered with its OK button. For GUI tests only.
class CapturedBoxes : public QtUserInterface {
public:
    struct Box {
        QString text;
        QString detail;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // How many average characters a line of the detail holds as the box is shown.
        int detailLineChars = 0;
    };

    CapturedBoxes() : m_previous(setUi(this)) {}
    ~CapturedBoxes() override { setUi(m_previous); }

    QList<Box> boxes;

    void captureAs(const QString& screenshot)
    {
        auto* poll = new QTimer(qApp);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [this, poll, screenshot] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll->stop();
            poll->deleteLater();
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
            const int lineChars =
                label ? label->width() / std::max(1, label->fontMetrics().averageCharWidth()) : 0;
            boxes.append({box->text(), box->informativeText(), box->icon(), lineChars});
            saveScreenshot(box, screenshot);
            box->button(QMessageBox::Ok)->click();
        });
        poll->start();
    }

private:
    UserInterface* m_previous;
};

} // namespace qrl::test
