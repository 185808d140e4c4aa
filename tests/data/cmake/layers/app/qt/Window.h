/* Declares window, which main calls and which forwards to core. */
int window();
