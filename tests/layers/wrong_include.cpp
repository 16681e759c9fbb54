// Built only by the tests of this folder, each of which expects the compiler to refuse this include.
#include WRONG_INCLUDE
