"""A speech server for Orca that speaks nothing: Orca's debug file already
keeps a "SPEECH OUTPUT" line for each utterance, and "say all" is written
there the same way, one line per utterance."""

from orca import debug
from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _activo = None

    @staticmethod
    def getFactoryName():
        return "Habla registrada"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer._servidor()]

    @staticmethod
    def getSpeechServer(info=None):
        return SpeechServer._servidor()

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._activo = None

    @staticmethod
    def _servidor():
        if SpeechServer._activo is None:
            SpeechServer._activo = SpeechServer()
        return SpeechServer._activo

    def getInfo(self):
        return ["Habla registrada", "registro"]

    def getVoiceFamilies(self):
        return []

    def sayAll(self, utteranceIterator, progressCallback):
        # Orca logs what it speaks, but not what it hands to a server for "say all".
        ultimo = None
        for ultimo, _acss in utteranceIterator:
            debug.println(debug.LEVEL_INFO, "SPEECH OUTPUT: '%s'" % ultimo.utterance, True)
            progressCallback(ultimo, speechserver.SayAllContext.PROGRESS)
        if ultimo is not None:
            progressCallback(ultimo, speechserver.SayAllContext.COMPLETED)
