/*
 * Keeps the single dialog factory in a function-local static, so it exists before any registration
 * replaces it.
 */
#include "core/db/Paramsdialogseam.h"

namespace {
ParamsDialogFactory& Factory() {
    static ParamsDialogFactory factory;
    return factory;
}
}  // namespace

void SetParamsDialogFactory(ParamsDialogFactory factory) {
    Factory() = std::move(factory);
}

const ParamsDialogFactory& GetParamsDialogFactory() {
    return Factory();
}
