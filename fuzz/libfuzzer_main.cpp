// The libFuzzer entry of one target, chosen when this file is compiled.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return KOROKUJI_FUZZ_ENTRY(data, size);
}
