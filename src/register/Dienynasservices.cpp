/*
 * A function-local static: one shared factory set, built on first use.
 */
#include "register/Dienynasservices.h"

TDienynasServices& DienynasServices() {
    static TDienynasServices services;
    return services;
}
