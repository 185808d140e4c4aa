/* Declares core, defined in Core.cpp as a call to base. */
int core();
