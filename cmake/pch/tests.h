// Headers precompiled once for every test executable and the test support library
// (tests/CMakeLists.txt, VESMAR_PCH): the program's set, GoogleTest and QtTest.
#pragma once

#include "program.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>
