#pragma once
// The system's message sounds, by the codes the message box uses. The desktop gives one bell
// for all of them; the code is kept so that callers say which sound they mean.

enum class BeepSound : unsigned int {
    Hand = 16,  // error
    Question = 32,
    Exclamation = 48,  // warning
    Asterisk = 64,     // information, success
};

void PlatformBeep(BeepSound sound);
