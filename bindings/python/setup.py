"""A wheel that holds native libraries (built with --plat-name by build-wheel) is tagged
py3-none-PLATFORM: the libraries are called through ctypes, so any Python 3 of that platform can
load them. Without --plat-name the wheel is pure (py3-none-any) and loads the system's library."""
from setuptools import setup

try:
    from setuptools.command.bdist_wheel import bdist_wheel
except ImportError:  # setuptools before 70.1
    from wheel.bdist_wheel import bdist_wheel


class PlatformWheel(bdist_wheel):
    def finalize_options(self):
        super().finalize_options()
        self.root_is_pure = not self.plat_name_supplied
        if not self.root_is_pure:  # the modules go to the wheel's root (platlib), beside the libraries
            self.distribution.has_ext_modules = lambda: True

    def get_tag(self):
        if self.root_is_pure:
            return super().get_tag()
        return "py3", "none", self.plat_name.replace("-", "_").replace(".", "_")


setup(cmdclass={"bdist_wheel": PlatformWheel})
