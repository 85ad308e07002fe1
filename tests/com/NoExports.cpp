// A loadable library that is not a component server.
int testNoExportsValue()
{
    return 42;
}
