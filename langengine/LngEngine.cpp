// Placeholder until the engine is written.
extern "C" __attribute__((visibility("default"))) void* _CreateLangEngine() { return nullptr; }
