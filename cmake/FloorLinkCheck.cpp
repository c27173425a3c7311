// The program each floor's link check builds: it links every object of one floor with only the
// floors below it, so a call that reaches up a floor is an undefined reference at build time.
int main() { return 0; }
