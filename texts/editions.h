#pragma once
// Each edition's set under a name of its own, for the tests that look at both sets side by side.
// The program itself only calls texts().
#include "texts/texts.h"

const TextSet& textsEnglish();
const TextSet& textsChinese();
