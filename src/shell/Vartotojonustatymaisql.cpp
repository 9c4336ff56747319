/*
 * Holds the single SQL statement that lists the 13 target classes stored as numbered column pairs
 * in row 1 of params. Each UNION part turns one Kl_NN and Kl_NN_Use pair into one row with a fixed
 * ID from 1 to 13.
 */
#include "shell/Vartotojonustatymaisql.h"

namespace UserSettingsSql {

QString TargetClasses() {
    // Each part has a distinct ID, so UNION keeps all 13 rows; when params has no row with ID 1
    // the result is empty.
    return QStringLiteral(
        "       select  1 AS ID, Kl_01 AS Name, Kl_01_Use AS Used from params where params.ID = 1 "
        " union select  2 AS ID, Kl_02 AS Name, Kl_02_Use AS Used from params where params.ID = 1 "
        " union select  3 AS ID, Kl_03 AS Name, Kl_03_Use AS Used from params where params.ID = 1 "
        " union select  4 AS ID, Kl_04 AS Name, Kl_04_Use AS Used from params where params.ID = 1 "
        " union select  5 AS ID, Kl_05 AS Name, Kl_05_Use AS Used from params where params.ID = 1 "
        " union select  6 AS ID, Kl_06 AS Name, Kl_06_Use AS Used from params where params.ID = 1 "
        " union select  7 AS ID, Kl_07 AS Name, Kl_07_Use AS Used from params where params.ID = 1 "
        " union select  8 AS ID, Kl_08 AS Name, Kl_08_Use AS Used from params where params.ID = 1 "
        " union select  9 AS ID, Kl_09 AS Name, Kl_09_Use AS Used from params where params.ID = 1 "
        " union select 10 AS ID, Kl_10 AS Name, Kl_10_Use AS Used from params where params.ID = 1 "
        " union select 11 AS ID, Kl_11 AS Name, Kl_11_Use AS Used from params where params.ID = 1 "
        " union select 12 AS ID, Kl_12 AS Name, Kl_12_Use AS Used from params where params.ID = 1 "
        " union select 13 AS ID, Kl_13 AS Name, Kl_13_Use AS Used from params where params.ID = 1 ;");
}

}  // namespace UserSettingsSql
