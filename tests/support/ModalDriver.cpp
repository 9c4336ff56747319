#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace testenv {

void WhenModal(std::function<void(QWidget*)> act, int timeoutMs) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, before, clock, act = std::move(act), timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before.data() && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();  // act may open nested loops: keep our own copy of it
            const auto run = act;
            run(modal);
        } else if (clock->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal window appeared within " << timeoutMs << " ms";
        }
    });
    poll->start();
}

bool ClickButton(QWidget* root, const char* objectName) {
    auto* button = root ? root->findChild<QAbstractButton*>(QLatin1String(objectName)) : nullptr;
    if (!button) {
        ADD_FAILURE() << "no button named " << objectName;
        return false;
    }
    if (!button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << "button " << objectName << " cannot be clicked (hidden or disabled)";
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

}  // namespace testenv
