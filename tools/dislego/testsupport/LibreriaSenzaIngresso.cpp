// A library of the tests without a registration entry point.
extern "C" __attribute__((visibility("default"))) int Altro()
{
    return 1;
}
