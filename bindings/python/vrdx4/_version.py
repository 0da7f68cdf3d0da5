"""The binding's version: the version of libVRDX4 that it was made for (CMakeLists.txt's project version)."""
__version__ = "1.0.0.9"
