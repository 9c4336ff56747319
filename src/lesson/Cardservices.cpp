/*
 * Hands out one function-local static set of factories, empty until layers register them.
 */
#include "lesson/Cardservices.h"

TCardServices& CardServices() {
    static TCardServices services;
    return services;
}
