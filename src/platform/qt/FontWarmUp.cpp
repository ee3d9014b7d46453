/*
 * Runs FcInit on a thread that Wait joins once, in the destructor at the latest.
 */
#include "platform/qt/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

TFontWarmUp::TFontWarmUp() : reader_([] { FcInit(); }) {}

TFontWarmUp::~TFontWarmUp() { Wait(); }

void TFontWarmUp::Wait() {
  if (reader_.joinable()) reader_.join();
}
