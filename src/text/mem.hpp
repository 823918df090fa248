#pragma once

// The allocator of the strings: the C allocator, with a count of the live blocks and a rule for running out of memory.

/// The number of blocks taken and not yet given back.
extern int mem_count;

/// As their namesakes in the C library. A size of 0, or a null text, gives null.
void* mem_malloc(unsigned size);
void* mem_calloc(unsigned size);
char* mem_strdup(const char* text);
void* mem_realloc(void* block, unsigned size);
void mem_free(void* block);

/// Starts a count from 0, unless one has been started.
void mem_init();

/// Ends the count and returns 0. Blocks still live are reported and abort the program.
int mem_term();

/// What to do when memory runs out: 0 (the initial rule) exit with a message and status 1; 1 the same in silence;
/// 2 return null; 3 ask the callback for one of these codes; 4 try again.
void mem_setexception(int behavior, int (*callback)() = nullptr);
