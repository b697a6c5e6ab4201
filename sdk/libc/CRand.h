#pragma once
// The console C library's random numbers, where the host's differ: its
// rand() returns 15 bits (RAND_MAX 32767) where glibc's returns 31, so code
// that scales by the console's range (rand() / 32768) asks for these.
// One process-wide sequence, seeded 1 at start like the C library's.
#ifdef __cplusplus
extern "C" {
#endif

#define SDK_RAND_MAX 32767

// The next value, 0 to SDK_RAND_MAX.
int SDKRand(void);
void SDKSrand(unsigned int seed);

#ifdef __cplusplus
}
#endif
