# SPDX-License-Identifier: BSD-3-Clause
"""Finds PyQt6's .sip files and the installed Larkspur pack for sip-build and sip-install."""

import os
import sysconfig

from pyqtbuild import PyQtProject
from sipbuild import Option, UserException


def _pyqt6_bindings_dir():
    """PyQt6's folder of .sip files (Debian: pyqt6-dev), next to the PyQt6 package."""
    try:
        import PyQt6
    except ImportError as e:
        raise UserException("PyQt6 is not installed for this Python") from e
    for base in PyQt6.__path__:
        candidate = os.path.join(base, 'bindings')
        if os.path.isfile(os.path.join(candidate, 'QtCore', 'QtCore.toml')):
            return candidate
    raise UserException("PyQt6's .sip files are missing (Debian: pyqt6-dev)")


class LarkspurProject(PyQtProject):
    """The bindings, built against the pack installed under --larkspur-prefix."""

    def get_options(self):
        options = super().get_options()
        options.append(Option('larkspur_prefix', default='/usr/local',
                              help="the prefix the pack is installed under", metavar="DIR",
                              tools=['build', 'install', 'wheel']))
        options.append(Option('larkspur_cxxflags', option_type=list,
                              help="extra compiler and linker flags (those the pack was built "
                                   "with, e.g. sanitizers)", metavar="FLAG",
                              tools=['build', 'install', 'wheel']))
        return options

    def apply_user_defaults(self, tool):
        super().apply_user_defaults(tool)
        self.sip_include_dirs.append(_pyqt6_bindings_dir())

    def update(self, tool):
        prefix = os.path.abspath(self.larkspur_prefix)
        include = os.path.join(prefix, 'include')
        if not os.path.isfile(os.path.join(include, 'larkspur', 'hostkit', 'hostkit.h')):
            raise UserException(f"Larkspur's headers are not under {include}; "
                                "install the pack first or give --larkspur-prefix")
        multiarch = sysconfig.get_config_var('MULTIARCH') or ''
        libdirs = [os.path.join(prefix, 'lib', multiarch), os.path.join(prefix, 'lib'),
                   os.path.join(prefix, 'lib64')]
        libdir = next((d for d in libdirs
                       if os.path.exists(os.path.join(d, 'liblarkspur_hostkit.so'))), None)
        if libdir is None:
            raise UserException(f"Larkspur's libraries are not under {prefix}")

        bindings = self.bindings['larkspur']
        bindings.include_dirs.append(include)
        bindings.library_dirs.append(libdir)
        flags = list(self.larkspur_cxxflags or [])
        bindings.extra_compile_args.extend(flags)
        # The module finds the pack's libraries where they were installed.
        bindings.extra_link_args.extend(flags + [f'-Wl,-rpath,{libdir}'])
