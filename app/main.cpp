// zandrel: the headless runner.
#include <cstdio>

int main(int, char**)
{
    std::printf("zandrel\n");
    return 0;
}
