/*
 * Pulls in the hostkit, widget leak check and QtTest headers, then exits.
 */
#include <larkspur/hostkit/hostkit.h>

#include "support/widgetleakcheck.h"

#include <QtTest>

// Exit status zero reports success.
int main() { return 0; }
