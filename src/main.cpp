// sixfold: the game binary.
int main() { return 0; }
