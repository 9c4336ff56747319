/*
 * Plays the desktop's single bell; the requested sound is ignored.
 */
#include "platform/Beep.h"

#include <QApplication>

void PlatformBeep(BeepSound sound) {
    Q_UNUSED(sound);
    QApplication::beep();
}
