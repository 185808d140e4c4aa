/* Declares base, which core calls and which always returns 1. */
int base();
