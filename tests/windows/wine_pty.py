"""What the Wine tests share: the environment a test program runs in, and Wine's COM7 pointed at
the slave side of a fresh pseudo-terminal."""
import os
import subprocess
import tty


def wine_environment(prefix, arch, **variables):
    environment = dict(os.environ, WINEPREFIX=prefix, WINEARCH=arch, WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
    environment.pop("LIBMCTRL_SIMULATE", None)
    environment.update(variables)
    return environment


def com7_on_a_pty(wine, environment):
    """Returns (master, slave) of a raw pseudo-terminal that Wine's COM7 now names."""
    master, slave = os.openpty()
    tty.setraw(slave)
    subprocess.run([wine, "reg", "add", r"HKLM\Software\Wine\Ports", "/v", "COM7", "/d", os.ttyname(slave), "/f"],
                   env=environment, check=True, capture_output=True)
    return master, slave
