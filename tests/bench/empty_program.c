/* The floor of a program start: nothing but the start and the exit. */
int main(void) { return 0; }
