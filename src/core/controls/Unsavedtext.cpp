#include "core/controls/Unsavedtext.h"

#include <QScopedValueRollback>

#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

namespace UnsavedText {

bool MayGo(QWidget* window, bool& asking, bool holdsTyped, const std::function<bool()>& save,
           const std::function<void()>& discard, int text) {
    if (asking) return false;
    if (!holdsTyped) return true;
    const QScopedValueRollback<bool> askingNow(asking, true);
    switch (Global::RodytiZinute(window, Lng(text), Zinute::Question)) {
        case Zinute::Yes:
            return save && save();
        case Zinute::No:
            if (discard) discard();
            return true;
        default:
            return false;
    }
}

}  // namespace UnsavedText
